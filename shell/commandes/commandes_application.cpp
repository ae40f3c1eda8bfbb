/*
 * Registers version_application, which needs only the Lire right, ignores its arguments and
 * answers the catalogue's product version.
 */
#include "shell/commandes/commandes_application.hpp"

#include "core/catalogue/catalogue.hpp"

namespace velorin::shell {

void enregistrerCommandesApplication(Registre& registre) {
  registre.ajouter("version_application", securite::Droit::Lire,
                   [](const securite::Acteur&, const nlohmann::json&) { return produit().version; });
}

}  // namespace velorin::shell
