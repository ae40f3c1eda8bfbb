#include "core/store/table_journal.hpp"

#include "core/common/aleatoire.hpp"
#include "core/common/lire_json.hpp"
#include "core/store/sqlite.hpp"

namespace velorin {
namespace {

// A row as the journal screen shows it; a row that is not a JSON object shows empty.
EntreeJournal entreeLue(std::string_view texte) {
  const auto lu = lireJson(texte);
  return lu && lu.valeur().is_object() ? lu.valeur().get<EntreeJournal>() : EntreeJournal{};
}

// The entry a row shows, only when the row is exactly what writing that entry stores: a doubled
// key, an added or reordered field or a number in place of a text would let a reader see
// something else than what the chain covers.
std::optional<EntreeJournal> entreeCanonique(std::string_view texte) {
  const auto lu = lireJson(texte);
  if (!lu || !lu.valeur().is_object()) return std::nullopt;
  EntreeJournal entree = lu.valeur().get<EntreeJournal>();
  if (nlohmann::json(entree).dump() != texte) return std::nullopt;
  return entree;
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
      .lier(2, nlohmann::json(entree).dump())
      .executer();
  return entree;
}

BilanJournal verifierChaine(BaseSqlite& base) {
  BilanJournal bilan;
  std::string attendu = kHashInitial;
  auto lecture = base.preparer("SELECT donnees FROM journal ORDER BY seq");
  while (lecture.pas()) {
    if (bilan.intact) {
      const std::optional<EntreeJournal> entree = entreeCanonique(lecture.texte(0));
      if (!entree || entree->hash_precedent != attendu || empreinteEntree(*entree) != entree->hash_courant) {
        bilan.intact = false;
        bilan.anomalieIndex = bilan.total;
      } else {
        attendu = entree->hash_courant;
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
