#include "shell/demarrage/application.hpp"

#include <system_error>

#include "core/common/aleatoire.hpp"
#include "shell/commandes/enregistrer_commandes.hpp"

namespace velorin::shell {

Resultat<std::unique_ptr<Application>> Application::creer(std::filesystem::path dossierDonnees,
                                                          std::filesystem::path dossierDocuments,
                                                          OuvrirParDefaut ouvrirParDefaut) {
  std::error_code erreur;
  std::filesystem::create_directories(dossierDonnees, erreur);
  if (erreur)
    return Resultat<std::unique_ptr<Application>>::echec("dossier de données " + dossierDonnees.string() +
                                                         " impossible à créer : " + erreur.message());
  return std::unique_ptr<Application>(
      new Application({std::move(dossierDonnees), std::move(dossierDocuments), std::move(ouvrirParDefaut)}));
}

Application::Application(ContexteCommandes contexte)
    : contexte_(std::move(contexte)), jeton_(hexAleatoire(32)) {
  enregistrerCommandes(registre_, contexte_);
}

}  // namespace velorin::shell
