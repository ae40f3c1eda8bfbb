/*
 * Keeps the CSV imports in a map under one mutex. recevoir creates an import and appends pieces to
 * it, lancer starts its thread once, and avancement reports progress, then forgets the import once
 * it has finished. The progress callback returns false after arret_ is set, which is how the
 * destructor stops running imports before joining them.
 */
#include "shell/commandes/echanges/imports_csv.hpp"

#include <cstdio>

#include "core/common/aleatoire.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

ImportsCsv::~ImportsCsv() {
  arret_ = true;
  for (auto& [id, import] : imports_)
    if (import.fil.joinable()) import.fil.join();
}

ImportsCsv::Import& ImportsCsv::trouver(const std::string& id) {
  const auto trouve = imports_.find(id);
  if (trouve == imports_.end()) throw ErreurCommande("Import CSV inconnu : choisissez le fichier à nouveau.");
  return trouve->second;
}

// Imports the page never came back for (a closed page) make room, the oldest first; running
// ones are never dropped.
void ImportsCsv::faireDeLaPlace() {
  // Stops as soon as fewer than kImportsGardes remain. Running imports are skipped, so with eight
  // imports all running nothing is erased and the refusal below follows.
  for (auto it = imports_.begin(); it != imports_.end() && imports_.size() >= kImportsGardes;) {
    if (it->second.lance && !it->second.termine) {
      ++it;
      continue;
    }
    // Destroying a std::thread that is still joinable calls std::terminate, so a finished import's
    // thread is joined before the erase.
    if (it->second.fil.joinable()) it->second.fil.join();
    it = imports_.erase(it);
  }
  if (imports_.size() >= kImportsGardes)
    throw ErreurCommande("Trop d'imports CSV en cours : attendez la fin des précédents.");
}

std::string ImportsCsv::recevoir(const std::string& id, const Module& module, std::string morceau) {
  std::lock_guard garde(verrou_);
  std::string cle = id;
  if (cle.empty()) {
    faireDeLaPlace();
    // Zero-padded, so the map's order is the age faireDeLaPlace reads.
    char numero[24];
    // compteur_ 5 gives 0000000000000005, which sorts before 0000000000000012 as a string, as the
    // counters do.
    std::snprintf(numero, sizeof numero, "%016llu", static_cast<unsigned long long>(compteur_++));
    cle = std::string(numero) + "-" + hexAleatoire(8);
    imports_[cle].module = &module;
  }
  Import& import = trouver(cle);
  // A piece sent after launch, or naming a different module from the one the import was created
  // with, is refused.
  if (import.lance || import.module != &module)
    throw ErreurCommande("Import CSV inconnu : choisissez le fichier à nouveau.");
  // The total is checked before appending. An oversized file drops the whole import, so the page
  // must start again with an empty id.
  if (import.texte.size() + morceau.size() > kTailleMax) {
    imports_.erase(cle);
    throw ErreurCommande("Fichier CSV trop volumineux : 64 Mio au plus.");
  }
  import.texte += morceau;
  return cle;
}

void ImportsCsv::lancer(const std::string& id, const std::string& utilisateur) {
  std::lock_guard garde(verrou_);
  Import& import = trouver(id);
  if (import.lance) return;
  import.lance = true;
  const bool formation = poste_.formation();
  import.fil = std::thread([this, &import, utilisateur, formation] {
    auto resultat = echanges::importerCsv(poste_.magasin(), *import.module, import.texte, utilisateur, formation,
                                          [this, &import](const echanges::AvancementImport& a) {
                                            std::lock_guard garde(verrou_);
  import.avancement = a;
  return !arret_.load();
});
std::lock_guard garde(verrou_);
import.texte.clear();
import.texte.shrink_to_fit();
import.termine = true;
import.message = resultat ? std::to_string(resultat.valeur()) + " ligne(s) importée(s) depuis le fichier CSV."
                          : resultat.message();
}  // namespace velorin::shell
);
}

nlohmann::json ImportsCsv::avancement(const std::string& id) {
  std::lock_guard garde(verrou_);
  Import& import = trouver(id);
  nlohmann::json etat = {{"lignes", import.avancement.lignes},
                         {"traitees", import.avancement.traitees},
                         {"importees", import.avancement.importees},
                         {"termine", import.termine}};
  if (!import.termine) return etat;
  etat["message"] = import.message;
  // The thread sets termine only at its end, so this join waits at most for it to return.
  if (import.fil.joinable()) import.fil.join();
  imports_.erase(id);
  return etat;
}

}  // namespace velorin::shell
