#include "shell/commandes/parametres/commandes_parametres.hpp"

#include "core/parametres/reglages.hpp"
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {

void enregistrerCommandesParametres(Registre& registre, securite::PosteHote& poste) {
  registre.ajouter("lire_parametres", [&poste](const nlohmann::json&) {
    return valeurOuRefus(parametres::lireStructure(poste.magasin(), poste.session()));
  });
  registre.ajouter("enregistrer_parametres", [&poste](const nlohmann::json& args) {
    return valeurOuRefus(
        parametres::enregistrerStructure(poste.magasin(), poste.session(), objetRequis(args, "structure")));
  });
}

}  // namespace velorin::shell
