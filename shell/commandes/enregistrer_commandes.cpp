// Every command the page can call, by group. Both transports reach this one registry: the
// window's `window.velorin.invoke(commande, args)` and the loopback host bridge
// `POST /api/hote/<commande>` (body: the JSON object of arguments).
//
// A command answers with its result, or fails with one French sentence (ErreurCommande).
// Arguments the page leaves out take the default shown; a wrong type fails with
// "Arguments de la commande invalides.".
//
// To add a group: write shell/commandes/<groupe>/commandes_<groupe>.{hpp,cpp} with one
// `enregistrerCommandes<Groupe>(Registre&, …)`, call it below, and list its commands here.
//
// | commande                  | arguments (sent by the page)                    | résultat |
// |---------------------------|-------------------------------------------------|-------------------------------|
// | application | | version_application       | —                                               | "1.0.1"
// (text)                | | fichiers et liens (shell/commandes/fichiers/) | | enregistrer_fichier_local |
// dossierApp text (""), nomFichier text (""),     | full path of the written file | | | contenuBase64 text
// (""), ouvrirApres bool (false)| (text)                        | | ouvrir_url_externe        | url text;
// only "https://wa.me/…" is opened      | null                          |
#include "shell/commandes/enregistrer_commandes.hpp"

#include "shell/commandes/commandes_application.hpp"
#include "shell/commandes/fichiers/commandes_fichiers.hpp"

namespace velorin::shell {

void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte) {
  enregistrerCommandesApplication(registre);
  enregistrerCommandesFichiers(registre, contexte);
}

}  // namespace velorin::shell
