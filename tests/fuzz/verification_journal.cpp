// Stored journal rows as a forger with the data file in hand may write them (one row per line),
// verified as `verifier_journal` does. Besides crashes: a chain declared intact must be intact as
// the journal screen reads it, so that what is shown is what was verified.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/store/catalogue_magasin.hpp"
#include "core/store/erreur_magasin.hpp"
#include "core/store/schema.hpp"
#include "core/store/sqlite.hpp"
#include "core/store/table_journal.hpp"

namespace {

using namespace velorin;

void exiger(bool condition) {
  if (!condition) std::abort();
}

BaseSqlite& baseJournal() {
  static const std::unique_ptr<BaseSqlite> base = [] {
    auto ouverte = BaseSqlite::ouvrir(":memory:");
    ouverte->executer(sqlSchemaVersion1(tablesDuMagasin(catalogueMagasin())));
    return ouverte;
  }();
  return *base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  BaseSqlite& base = baseJournal();
  base.executer("DELETE FROM journal");
  std::string_view reste(reinterpret_cast<const char*>(donnees), taille);
  std::int64_t lignes = 0;
  while (!reste.empty() && lignes < 64) {
    const std::size_t saut = reste.find('\n');
    // The indexed columns read the text as JSON: a row SQLite cannot read never reaches the table.
    try {
      base.preparer("INSERT INTO journal (id, donnees) VALUES (?, ?)")
          .lier(1, std::to_string(lignes))
          .lier(2, reste.substr(0, saut))
          .executer();
      ++lignes;
    } catch (const ErreurMagasin&) {
    }
    reste = saut == std::string_view::npos ? std::string_view{} : reste.substr(saut + 1);
  }

  const BilanJournal bilan = verifierChaine(base);
  exiger(bilan.total == lignes);
  exiger(bilan.intact != bilan.anomalieIndex.has_value());
  if (!bilan.intact) {
    exiger(*bilan.anomalieIndex >= 0 && *bilan.anomalieIndex < lignes);
    return 0;
  }
  // Newest first, as the screen lists them.
  const auto montrees = dernieresEntrees(base, static_cast<std::size_t>(lignes));
  std::string precedent = kHashInitial;
  for (auto entree = montrees.rbegin(); entree != montrees.rend(); ++entree) {
    exiger(entree->hash_precedent == precedent && empreinteEntree(*entree) == entree->hash_courant);
    precedent = entree->hash_courant;
  }
  return 0;
}
