#include "shell/commandes/commandes_application.hpp"

#include "shell/demarrage/configuration.hpp"

namespace velorin::shell {

void enregistrerCommandesApplication(Registre& registre) {
  registre.ajouter(
      "version_application", securite::Droit::Lire,
      [](const securite::Acteur&, const nlohmann::json&) { return std::string(VERSION_APPLICATION); });
}

}  // namespace velorin::shell
