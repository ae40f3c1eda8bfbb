/*
 * Gathers the user's folders on Linux. A fixed set of environment variables and the user-dirs file
 * are handed to the shared folder rules, and those rules choose the documents and data folders.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/commandes/fichiers/dossier_documents.hpp"
#include "shell/demarrage/dossier_donnees.hpp"
#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

namespace {

Environnement environnementUtilisateur() {
  Environnement env;
  // Only these names are copied; unset ones stay absent from the map, and the rules never see the
  // rest of the environment.
  for (const char* nom :
       {"USERPROFILE", "LOCALAPPDATA", "XDG_DOCUMENTS_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"})
    if (const char* valeur = std::getenv(nom)) env.emplace(nom, valeur);
  return env;
}

std::string lireTexte(const std::filesystem::path& chemin) {
  std::ifstream entree(chemin);
  std::ostringstream contenu;
  contenu << entree.rdbuf();
  return contenu.str();
}

}  // namespace

DossiersUtilisateur dossiersUtilisateur() {
  const Environnement env = environnementUtilisateur();
  const auto userDirs = cheminUserDirs(env);
  // With no user-dirs file, empty text is passed, and an unreadable file also reads as empty.
  return {dossierDocuments(env, userDirs ? lireTexte(*userDirs) : std::string()),
          dossierDonneesParDefaut(env)};
}

}  // namespace velorin::shell::plateforme
