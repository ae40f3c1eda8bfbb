/*
 * Builds the process-wide Application. creer prepares the data folder, opens the post, sweeps
 * abandoned temporary files from the product's documents folder, and then constructs the object.
 * The constructor wires pointers to its own members into the command context and registers every
 * command. A failure at any step comes back as a Resultat rather than an exception.
 */
#include "shell/demarrage/application.hpp"

#include <stdexcept>
#include <system_error>

#include "core/catalogue/catalogue.hpp"
#include "core/common/aleatoire.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/common/ecriture_atomique.hpp"
#include "core/common/erreur_fichier.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "shell/commandes/enregistrer_commandes.hpp"

namespace velorin::shell {

Resultat<std::unique_ptr<Application>> Application::creer(std::filesystem::path dossierDonnees,
                                                          std::filesystem::path dossierDocuments,
                                                          OuvrirParDefaut ouvrirParDefaut) {
  std::error_code erreur;
  // The error_code overload does not throw, and an existing folder is not an error.
  std::filesystem::create_directories(dossierDonnees, erreur);
  if (erreur)
    return Resultat<std::unique_ptr<Application>>::echec("dossier de données " + texteUtf8(dossierDonnees) +
                                                         " impossible à créer : " + phraseErreur(erreur));
  auto poste = securite::PosteHote::ouvrir(dossierDonnees, std::make_shared<HorlogeSysteme>());
  if (!poste) return poste.echec();
  // What an export killed midway left in the product's own folder goes at once; any other
  // folder is swept by its next write.
  nettoyerTemporairesAbandonnes(dossierDocuments / cheminUtf8(nettoyerNom(produit().nom, kDossierParDefaut)));
  // The command registration in the constructor can throw std::logic_error; it is turned into a
  // failed Resultat here.
  try {
    return std::unique_ptr<Application>(
        new Application({std::move(dossierDonnees), std::move(dossierDocuments), std::move(ouvrirParDefaut)},
                        std::move(poste).valeur()));
  } catch (const std::logic_error& e) {  // a command registered twice
    return Resultat<std::unique_ptr<Application>>::echec(e.what());
  }
}

// Members are initialised in declaration order. poste_ and horloge_ come before collaboration_,
// which needs the store and the clock, and collaboration_ and ressources_ come before wifi_.
Application::Application(ContexteCommandes contexte, std::unique_ptr<securite::PosteHote> poste)
    : poste_(std::move(poste)),
      contexte_(std::move(contexte)),
      collaboration_(poste_->magasin(), horloge_),
      wifi_(ressources_, collaboration_),
      registre_(acteurDuPoste(*poste_)),
      jeton_(hexAleatoire(32)) {
  // The context stores raw pointers to members. This is why the object is only created on the heap
  // through creer and never moved.
  contexte_.poste = poste_.get();
  contexte_.collaboration = &collaboration_;
  contexte_.wifi = &wifi_;
  enregistrerCommandes(registre_, contexte_);
}

}  // namespace velorin::shell
