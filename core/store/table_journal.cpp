#include "core/store/table_journal.hpp"

#include "core/common/aleatoire.hpp"
#include "core/store/sqlite.hpp"

namespace velorin {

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
  auto lecture = base.preparer(
      "SELECT json_extract(donnees, '$.hash_precedent'), json_extract(donnees, '$.horodatage'), "
      "json_extract(donnees, '$.utilisateur'), json_extract(donnees, '$.action'), "
      "json_extract(donnees, '$.cible'), json_extract(donnees, '$.details'), "
      "json_extract(donnees, '$.hash_courant') FROM journal ORDER BY seq");
  EntreeJournal entree;
  while (lecture.pas()) {
    if (bilan.intact) {
      entree.hash_precedent = lecture.texte(0);
      entree.horodatage = lecture.texte(1);
      entree.utilisateur = lecture.texte(2);
      entree.action = lecture.texte(3);
      entree.cible = lecture.texte(4);
      entree.details = lecture.texte(5);
      const std::string_view courant = lecture.texte(6);
      if (entree.hash_precedent != attendu || empreinteEntree(entree) != courant) {
        bilan.intact = false;
        bilan.anomalieIndex = bilan.total;
      } else {
        attendu = courant;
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
  while (lecture.pas()) entrees.push_back(nlohmann::json::parse(lecture.texte(0)).get<EntreeJournal>());
  return entrees;
}

}  // namespace velorin
