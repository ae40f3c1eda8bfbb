#pragma once

#include <string>
#include <string_view>

#include "core/common/ecriture_atomique.hpp"
#include "shell/commandes/contexte_commandes.hpp"

namespace velorin::shell {

// Where a document will be saved, checked before its bytes are made: both names cleaned, and
// open-after refused for anything but the documents this product writes.
struct EmplacementDocument {
  std::string dossierApp;
  std::string nomFichier;
  bool ouvrirApres = false;
};

// Fails with ErreurCommande "Ouverture après enregistrement réservée aux fichiers PDF, CSV et JSON.".
EmplacementDocument emplacementDocument(std::string_view dossierApp, std::string_view nomFichier,
                                        bool ouvrirApres);

// Writes the bytes under the documents folder, in the application folder, replacing a file of
// the same name through the atomic writer, then opens it when asked (a viewer that does not
// start is no failure of the save). The full path as text, or ErreurCommande with the writer's
// sentence ("Création dossier impossible : …" / "Écriture fichier impossible : …").
std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                std::string_view octets);

// The same for a document made piece by piece, so a large one is never held whole.
std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const ProduireOctets& produire);

}  // namespace velorin::shell
