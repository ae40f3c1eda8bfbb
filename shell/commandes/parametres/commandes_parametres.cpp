/*
 * Registers reading the settings for any account with Droit::Lire and saving them for
 * Droit::GererParametres. The handlers keep a reference to the store, which must outlive the
 * registry.
 */
#include "shell/commandes/parametres/commandes_parametres.hpp"

#include "core/parametres/reglages.hpp"
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {

void enregistrerCommandesParametres(Registre& registre, Magasin& magasin) {
  registre.ajouter("lire_parametres", securite::Droit::Lire,
                   [&magasin](const securite::Acteur&, const nlohmann::json&) {
                     return valeurOuRefus(parametres::lireStructure(magasin));
                   });
  registre.ajouter("enregistrer_parametres", securite::Droit::GererParametres,
                   [&magasin](const securite::Acteur& acteur, const nlohmann::json& args) {
                     // The acting account is passed on together with the required "structure"
                     // object.
                     return valeurOuRefus(
                         parametres::enregistrerStructure(magasin, acteur, objetRequis(args, "structure")));
                   });
}

}  // namespace velorin::shell
