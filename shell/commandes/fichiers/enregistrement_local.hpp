#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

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
// the same name, then opens it when asked (a viewer that does not start is no failure of the
// save). The full path as text, or ErreurCommande "Création dossier impossible : …" /
// "Écriture fichier impossible : …".
std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const std::string& octets);

// The same for a document written piece by piece into the open file by `ecrire`, so a large one
// is never held whole; `ecrire` answers false when it could not make its bytes.
std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const std::function<bool(std::ostream&)>& ecrire);

}  // namespace velorin::shell
