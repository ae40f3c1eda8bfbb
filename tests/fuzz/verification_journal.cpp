// Stored journal rows as a forger with the data file in hand may write them (one row per line),
// verified as `verifier_journal` does, listed as `lire_journal` sends them, then continued by the
// next entry the application writes. Besides crashes: a chain declared intact must be intact as
// the journal screen reads it, so that what is shown is what was verified; what the screen
// receives reads back as the entries listed; and writing on never mends a broken chain nor breaks
// an intact one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/common/horloge.hpp"
#include "core/common/lire_json.hpp"
#include "core/store/catalogue_magasin.hpp"
#include "core/store/erreur_magasin.hpp"
#include "core/store/magasin.hpp"
#include "core/store/schema.hpp"
#include "core/store/sqlite.hpp"
#include "core/store/table_journal.hpp"
#include "shell/pont/appel_commande.hpp"

namespace {

using namespace velorin;

void exiger(bool condition) {
  if (!condition) std::abort();
}

class HorlogeFixe final : public Horloge {
 public:
  std::int64_t maintenantMs() const override { return 1'765'700'000'000; }
};

BaseSqlite& baseJournal() {
  static const std::unique_ptr<BaseSqlite> base = [] {
    auto ouverte = BaseSqlite::ouvrir(":memory:");
    ouverte->executer(sqlSchemaVersion1(tablesDuMagasin(catalogueMagasin())));
    return ouverte;
  }();
  return *base;
}

bool memeEntree(const EntreeJournal& a, const EntreeJournal& b) {
  return std::tie(a.id, a.horodatage, a.utilisateur, a.action, a.cible, a.details, a.hash_precedent,
                  a.hash_courant) == std::tie(b.id, b.horodatage, b.utilisateur, b.action, b.cible, b.details,
                                              b.hash_precedent, b.hash_courant);
}

// What verifier_journal sends: the screen names the first bad entry only for a broken chain.
void exigerBilanEnvoye(const BilanJournal& bilan) {
  const auto envoye = lireJson(shell::texteJson(nlohmann::json(bilan)));
  exiger(envoye && envoye.valeur().at("intact") == bilan.intact &&
         envoye.valeur().at("total") == bilan.total);
  exiger(envoye.valeur().contains("anomalieIndex") == bilan.anomalieIndex.has_value());
  if (bilan.anomalieIndex) exiger(envoye.valeur().at("anomalieIndex") == *bilan.anomalieIndex);
}

// What lire_journal sends, read back by the screen: the same entries, in the same order.
void exigerEntreesEnvoyees(const std::vector<EntreeJournal>& montrees) {
  const auto envoye = lireJson(shell::texteJson(nlohmann::json(montrees)));
  exiger(envoye && envoye.valeur().is_array());
  const auto relues = envoye.valeur().get<std::vector<EntreeJournal>>();
  exiger(std::equal(relues.begin(), relues.end(), montrees.begin(), montrees.end(), memeEntree));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const HorlogeFixe horloge;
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
  if (!bilan.intact) exiger(*bilan.anomalieIndex >= 0 && *bilan.anomalieIndex < lignes);
  exigerBilanEnvoye(bilan);

  // Newest first, as the screen lists them.
  const auto montrees = dernieresEntrees(base, kEntreesRecentes);
  exiger(montrees.size() == std::min<std::size_t>(static_cast<std::size_t>(lignes), kEntreesRecentes));
  exigerEntreesEnvoyees(montrees);
  if (bilan.intact) {
    std::string precedent = kHashInitial;
    for (auto entree = montrees.rbegin(); entree != montrees.rend(); ++entree) {
      exiger(entree->hash_precedent == precedent && empreinteEntree(*entree) == entree->hash_courant);
      precedent = entree->hash_courant;
    }
  }

  // The next entry the application writes, onto the forged rows. A broken chain may refuse it, as
  // the store refuses what it cannot write (its last row may name a hash that is not text, or not
  // UTF-8); an intact one never does.
  EntreeJournal ajoutee;
  try {
    ajoutee = ajouterEntree(base, horloge, "patron", "MODIFICATION", "chantiers_devis/CHA-1",
                            "quantite: 2 \xE2\x86\x92 3");
  } catch (const ErreurMagasin&) {
    exiger(!bilan.intact);
    return 0;
  } catch (const nlohmann::json::exception&) {
    exiger(!bilan.intact);
    return 0;
  }
  if (bilan.intact)
    exiger(ajoutee.hash_precedent == (montrees.empty() ? kHashInitial : montrees.front().hash_courant));
  const BilanJournal apres = verifierChaine(base);
  exiger(apres.total == lignes + 1 && apres.intact == bilan.intact &&
         apres.anomalieIndex == bilan.anomalieIndex);
  const auto derniere = dernieresEntrees(base, 1);
  exiger(derniere.size() == 1 && memeEntree(derniere.front(), ajoutee));
  return 0;
}
