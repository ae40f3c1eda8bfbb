#include "shell/demarrage/dossier_donnees.hpp"

#include "shell/demarrage/configuration.hpp"

namespace velorin::shell {

std::filesystem::path dossierDonneesParDefaut(const Environnement& env) {
  std::filesystem::path racine;
  if (auto local = variable(env, "LOCALAPPDATA"))
    racine = *local;
  else if (auto xdg = variable(env, "XDG_DATA_HOME"))
    racine = *xdg;
  else if (auto home = variable(env, "HOME"))
    racine = std::filesystem::path(*home) / ".local" / "share";
  else
    racine = std::filesystem::current_path();
  return racine / "TAVRIX" / std::string(IDENTIFIANT_APPLICATION);
}

}  // namespace velorin::shell
