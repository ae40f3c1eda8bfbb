#include "core/store/table_journal.hpp"

#include "core/common/aleatoire.hpp"
#include "core/common/lire_json.hpp"
#include "core/store/sqlite.hpp"
#include "core/store/texte_stockable.hpp"

namespace velorin {
namespace {

// A row as the journal screen shows it; a row that is not a JSON object shows empty.
EntreeJournal entreeLue(std::string_view texte) {
  const auto lu = lireJson(texte);
  return lu && lu.valeur().is_object() ? lu.valeur().get<EntreeJournal>() : EntreeJournal{};
}

// The text writing `entree` stores. SQLite hands back a forged row's bytes as they are, invalid
// UTF-8 included, which writing refuses: here such bytes are replaced, so the row differs from this
// text and is reported instead of stopping the verification.
std::string texteStocke(const EntreeJournal& entree) {
  return nlohmann::json(entree).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

EntreeJournal ajouterEntree(BaseSqlite& base, const Horloge& horloge, const std::string& utilisateur,
                            const std::string& action, const std::string& cible, const std::string& details) {
  EntreeJournal entree;
  {
    auto derniere = base.preparer(
        "SELECT json_extract(donnees, '$.hash_courant') FROM journal ORDER BY seq DESC LIMIT 1");
    entree.hash_precedent = derniere.pas() ? std::string(derniere.texte(0)) : std::string(kHashInitial);
  }
  entree.id = uuidV4();
  entree.horodatage = instantIso(horloge.maintenantMs());
  entree.utilisateur = utilisateur;
  entree.action = action;
  entree.cible = cible;
  entree.details = details;
  entree.hash_courant = empreinteEntree(entree);
  base.preparer("INSERT INTO journal (id, donnees) VALUES (?, ?)")
      .lier(1, entree.id)
      .lier(2, texteStockable(nlohmann::json(entree)))
      .executer();
  return entree;
}

BilanJournal verifierChaine(BaseSqlite& base) {
  BilanJournal bilan;
  std::string attendu = kHashInitial;
  // Each row is read by the parser the journal screen reads it with, never through SQLite's JSON
  // functions, which stop a string at U+0000 and read the first copy of a doubled key where the
  // screen reads the last. A row counts only when its text is exactly what writing the entry it
  // holds stores: a doubled, added or reordered key, or a number in place of a text, is an anomaly.
  auto lecture = base.preparer("SELECT donnees FROM journal ORDER BY seq");
  while (lecture.pas()) {
    if (bilan.intact) {
      const std::string_view brut = lecture.texte(0);
      const EntreeJournal entree = entreeLue(brut);
      if (entree.hash_precedent != attendu || texteStocke(entree) != brut ||
          empreinteEntree(entree) != entree.hash_courant) {
        bilan.intact = false;
        bilan.anomalieIndex = bilan.total;
      } else {
        attendu = entree.hash_courant;
      }
    }
    ++bilan.total;
  }
  return bilan;
}

std::vector<EntreeJournal> dernieresEntrees(BaseSqlite& base, std::size_t nombre) {
  std::vector<EntreeJournal> entrees;
  auto lecture = base.preparer("SELECT donnees FROM journal ORDER BY seq DESC LIMIT ?");
  lecture.lier(1, static_cast<std::int64_t>(nombre));
  while (lecture.pas()) entrees.push_back(entreeLue(lecture.texte(0)));
  return entrees;
}

}  // namespace velorin
