/*
 * Chooses the default data folder from the environment, trying sources in a fixed order of
 * preference.
 */
#include "shell/demarrage/dossier_donnees.hpp"

#include "core/common/chemin_utf8.hpp"
#include "shell/demarrage/configuration.hpp"

namespace velorin::shell {

std::filesystem::path dossierDonneesParDefaut(const Environnement& env) {
  std::filesystem::path racine;
  if (auto local = variable(env, "LOCALAPPDATA"))
    racine = cheminUtf8(*local);
  else if (auto xdg = variable(env, "XDG_DATA_HOME"))
    racine = cheminUtf8(*xdg);
  else if (auto home = variable(env, "HOME"))
    racine = cheminUtf8(*home) / ".local" / "share";
  else
    racine = std::filesystem::current_path();
  // Example: only HOME=/home/a set gives /home/a/.local/share/TAVRIX/com.tavrix.velorin.
  return racine / "TAVRIX" / std::string(IDENTIFIANT_APPLICATION);
}

}  // namespace velorin::shell
