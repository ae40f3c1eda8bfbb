#include "shell/commandes/commandes_application.hpp"

#include "shell/demarrage/configuration.hpp"

namespace velorin::shell {

void enregistrerCommandesApplication(Registre& registre) {
  registre.ajouter("version_application",
                   [](const nlohmann::json&) { return std::string(VERSION_APPLICATION); });
}

}  // namespace velorin::shell
