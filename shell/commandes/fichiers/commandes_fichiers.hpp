#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/resultat.hpp"
#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// enregistrer_fichier_local and ouvrir_url_externe: what a page cannot do by itself.
void enregistrerCommandesFichiers(Registre& registre, const ContexteCommandes& contexte);

// The one writer of files the application saves: the bytes under the documents folder, in the
// application folder, both names cleaned first; creates or replaces the file. Fails with
// "Création dossier impossible : <erreur>" or "Écriture fichier impossible : <erreur>".
Resultat<std::filesystem::path> enregistrerDocument(const ContexteCommandes& contexte,
                                                    std::string_view dossierApp, std::string_view nomFichier,
                                                    const std::string& octets);

}  // namespace velorin::shell
