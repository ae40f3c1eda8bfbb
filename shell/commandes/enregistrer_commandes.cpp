// Every command the page can call, by group. Both transports reach this one registry: the
// window's `window.velorin.invoke(commande, args)` and the loopback host bridge
// `POST /api/hote/<commande>` (body: the JSON object of arguments).
//
// A command answers with its result, or fails with one French sentence (ErreurCommande).
// Arguments the page leaves out take the default shown; a missing required one or a wrong
// type fails with "Argument manquant ou invalide : <clé>." (older groups: "Arguments de la
// commande invalides.").
//
// To add a group: write shell/commandes/<groupe>/commandes_<groupe>.{hpp,cpp} with one
// `enregistrerCommandes<Groupe>(Registre&, …)`, call it below, and list its commands here.
//
// clang-format off
// | commande                  | arguments sent by the page (default)   | résultat                           |
// |---------------------------|----------------------------------------|------------------------------------|
// | **application** (commandes_application.cpp)                                                             |
// | version_application       | —                                      | "1.0.1" (text)                     |
// | **fichiers et liens** (fichiers/commandes_fichiers.cpp)                                                 |
// | enregistrer_fichier_local | dossierApp text (""), nomFichier text  | full path of the written file      |
// |                           | (""), contenuBase64 text (""),         | (text); saved under the documents  |
// |                           | ouvrirApres boolean (false)            | folder / cleaned dossierApp        |
// | ouvrir_url_externe        | url text: only "https://wa.me/…"       | null                               |
// | **sécurité** (securite/commandes_securite.cpp) — the only group readable before unlock                  |
// | etat_application          | —                                      | {initialise, compte (public) or    |
// |                           |                                        | null, permissions or null}         |
// | initialiser_appareil      | identifiant, pin, paysCode ("CG"),     | état as etat_application, owner    |
// |                           | nomOrganisme, villeSignature,          | unlocked                           |
// |                           | signataireNom, signataireFonction ("")  |                                    |
// | deverrouiller             | identifiant, pin                       | état as etat_application           |
// | verrouiller               | —                                      | null                               |
// | comptes_verrouillage      | —                                      | [{identifiant, nom_complet, actif}]|
// | lire_comptes              | — (peutGererEquipe)                    | [account without sel_hex, hashes]  |
// | creer_collaborateur       | nom_complet, identifiant, mot_de_passe,| the account without sel_hex, hashes|
// |                           | pin, role ("operateur"),               |                                    |
// |                           | telephone_whatsapp ("")                |                                    |
// | basculer_compte_actif     | id (peutGererEquipe)                   | the account, actif flipped         |
// | **données** (donnees/commandes_donnees.cpp) — as the unlocked account, within its role         |
// | lire_table                | table                                  | [records], creation order          |
// | lire_fiche                | table, id                              | record or null                     |
// | enregistrer_fiche         | table, valeurs object, formation (false)| the stored record (peutEcrire)    |
// | supprimer_fiches          | table, ids [text]                      | number of ids (peutSupprimer)      |
// | compter_fiches            | —                                      | {module id: count}                 |
// | generer_exemples          | — (peutEcrire)                         | number created                     |
// | effacer_exemples          | — (peutSupprimer)                      | number deleted                     |
// | lire_journal              | — (peutVoirAudit)                      | [80 newest entries], newest first  |
// | verifier_journal          | — (peutVoirAudit)                      | {intact, total, anomalieIndex?}    |
// | **paramètres** (parametres/commandes_parametres.cpp)                                                    |
// | lire_parametres           | —                                      | structure over its defaults        |
// | enregistrer_parametres    | structure object (peutGererParametres) | structure over its defaults        |
// clang-format on
//
// Failures: enregistrer_fichier_local "Caractère base64 invalide" (nothing written),
// "Création dossier impossible : <erreur>", "Écriture fichier impossible : <erreur>";
// ouvrir_url_externe "Seule l'ouverture volontaire de WhatsApp est autorisée.",
// "Ouverture externe impossible : <erreur>".
#include "shell/commandes/enregistrer_commandes.hpp"

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/commandes_application.hpp"
#include "shell/commandes/donnees/commandes_donnees.hpp"
#include "shell/commandes/fichiers/commandes_fichiers.hpp"
#include "shell/commandes/parametres/commandes_parametres.hpp"
#include "shell/commandes/securite/commandes_securite.hpp"

namespace velorin::shell {

void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte) {
  enregistrerCommandesApplication(registre);
  enregistrerCommandesFichiers(registre, contexte);
  enregistrerCommandesSecurite(registre, *contexte.poste);
  enregistrerCommandesDonnees(registre, *contexte.poste);
  enregistrerCommandesParametres(registre, *contexte.poste);
}

}  // namespace velorin::shell
