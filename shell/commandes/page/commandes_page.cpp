#include "shell/commandes/page/commandes_page.hpp"

#include "shell/commandes/arguments.hpp"
#include "shell/commandes/page/copie_stockage.hpp"

namespace velorin::shell {

void enregistrerCommandesPage(Registre& registre, const ContexteCommandes& contexte) {
  // Before any unlock: the lock screen itself is drawn in the theme the copy holds.
  registre.ajouter(
      "lire_stockage_page", AVANT_DEVERROUILLAGE,
      [dossier = contexte.dossierDonnees](const nlohmann::json&) { return lireCopieStockage(dossier); });
  registre.ajouter("enregistrer_stockage_page", AVANT_DEVERROUILLAGE,
                   [dossier = contexte.dossierDonnees](const nlohmann::json& args) {
                     enregistrerCopieStockage(dossier, objetRequis(args, "valeurs"));
                     return nlohmann::json(nullptr);
                   });
}

}  // namespace velorin::shell
