// Every command the page can call, by group. Both transports reach this one registry: the
// window's `window.velorin.invoke(commande, args)` and the loopback host bridge
// `POST /api/hote/<commande>` (body: the JSON object of arguments).
//
// A command answers with its result, or fails with one French sentence (ErreurCommande).
// Arguments the page leaves out take the default shown; a missing required one or a wrong
// type fails with "Argument manquant ou invalide : <clé>." (older groups: "Arguments de la
// commande invalides.").
//
// Rights: each command is registered with the right it needs (column "droit") and the
// registry checks it before the handler runs, acting as the account unlocked on the host.
// With nobody unlocked every command answers "Appareil non initialisé : créez d'abord le
// compte Propriétaire." or "Session verrouillée : déverrouillez l'application avec votre code
// PIN.", except the five marked "avant" (before unlock), which the first-launch and lock
// screens need. A role without the right gets its refusal ("Rôle Lecteur : enregistrement
// refusé (lecture seule).", "Votre rôle ne permet pas …"). Lire is any unlocked account.
//
// To add a group: write shell/commandes/<groupe>/commandes_<groupe>.{hpp,cpp} with one
// `enregistrerCommandes<Groupe>(Registre&, …)`, call it below, and list its commands here. A
// name registered twice stops the start with "commande enregistrée deux fois : <nom>".
//
// clang-format off
// | commande                  | droit           | arguments sent by the page (default)   | résultat                           |
// |---------------------------|-----------------|----------------------------------------|------------------------------------|
// | **application** (commandes_application.cpp)                                                                       |
// | version_application       | Lire            | —                                      | "1.0.1" (text)                     |
// | **fichiers et liens** (fichiers/commandes_fichiers.cpp)                                                           |
// | enregistrer_fichier_local | Lire            | dossierApp text (""), nomFichier text  | full path of the written file      |
// |                           |                 | (""), contenuBase64 text (""),         | (text); saved under the documents  |
// |                           |                 | ouvrirApres boolean (false)            | folder / cleaned dossierApp        |
// | ouvrir_url_externe        | Lire            | url text: only "https://wa.me/<digits>"| null                               |
// |                           |                 | with an optional encoded "?text=…"     |                                    |
// | **sécurité** (securite/commandes_securite.cpp)                                                                    |
// | etat_application          | avant           | —                                      | {initialise, compte (public) or    |
// |                           |                 |                                        | null, permissions or null}         |
// | initialiser_appareil      | avant           | identifiant, pin, paysCode ("CG"),     | état as etat_application, owner    |
// |                           |                 | nomOrganisme, villeSignature,          | unlocked                           |
// |                           |                 | signataireNom, signataireFonction ("")  |                                    |
// | deverrouiller             | avant           | identifiant, pin                       | état as etat_application           |
// | verrouiller               | avant           | —                                      | null                               |
// | comptes_verrouillage      | avant           | —                                      | [{identifiant, nom_complet, actif}]|
// | lire_comptes              | GererEquipe     | —                                      | [account without sel_hex, hashes]  |
// | creer_collaborateur       | GererEquipe     | nom_complet, identifiant, mot_de_passe,| the account without sel_hex, hashes|
// |                           |                 | pin, role ("operateur"),               |                                    |
// |                           |                 | telephone_whatsapp ("")                |                                    |
// | basculer_compte_actif     | GererEquipe     | id                                     | the account, actif flipped         |
// | **données** (donnees/commandes_donnees.cpp) — writes stamped with the acting account                              |
// | lire_table                | Lire            | table                                  | [records], creation order          |
// | lire_fiche                | Lire            | table, id                              | record or null                     |
// | enregistrer_fiche         | Ecrire          | table, valeurs object, formation (false)| the stored record                 |
// | supprimer_fiches          | Supprimer       | table, ids [text]                      | number of ids                      |
// | compter_fiches            | Lire            | —                                      | {module id: count}                 |
// | generer_exemples          | Ecrire          | —                                      | number created                     |
// | effacer_exemples          | GererParametres | —                                      | number deleted                     |
// | lire_journal              | VoirAudit       | —                                      | [80 newest entries], newest first  |
// | verifier_journal          | VoirAudit       | —                                      | {intact, total, anomalieIndex?}    |
// | **paramètres** (parametres/commandes_parametres.cpp)                                                              |
// | lire_parametres           | Lire            | —                                      | structure over its defaults        |
// | enregistrer_parametres    | GererParametres | structure object                       | structure over its defaults        |
// | **sauvegarde** (sauvegarde/commandes_sauvegarde.cpp) — AES-256-GCM under PBKDF2-SHA-256                           |
// | exporter_sauvegarde       | GererParametres | phrase text                            | {chemin (null if not written),     |
// |                           |                 |                                        | message}; file vln-sauvegarde-<ms> |
// |                           |                 |                                        | .tavrix.json in the documents      |
// |                           |                 |                                        | folder / TAVRIX Velorin Pro        |
// | restaurer_sauvegarde      | GererParametres | contenu text (the file), phrase text   | {tables, fiches, structure over its|
// |                           |                 |                                        | defaults or null}                  |
// clang-format on
//
// Failures: enregistrer_fichier_local "Caractère base64 invalide", "Ouverture après
// enregistrement réservée aux fichiers PDF, CSV et JSON." (both before anything is written),
// "Création dossier impossible : <erreur>", "Écriture fichier impossible : <erreur>";
// ouvrir_url_externe "Seule l'ouverture volontaire de WhatsApp est autorisée.",
// "Ouverture externe impossible : <erreur>"; exporter_sauvegarde and restaurer_sauvegarde "La
// phrase secrète doit contenir au moins 6 caractères.", restaurer_sauvegarde "Phrase secrète
// incorrecte ou fichier de sauvegarde invalide." for any bad file or phrase, nothing written;
// exporter_sauvegarde answers a failed write with the message "Échec d'enregistrement Windows :
// <erreur>" rather than a failure.
#include "shell/commandes/enregistrer_commandes.hpp"

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/commandes_application.hpp"
#include "shell/commandes/donnees/commandes_donnees.hpp"
#include "shell/commandes/fichiers/commandes_fichiers.hpp"
#include "shell/commandes/parametres/commandes_parametres.hpp"
#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"
#include "shell/commandes/securite/commandes_securite.hpp"

namespace velorin::shell {

ResoudreActeur acteurDuPoste(securite::PosteHote& poste) {
  return [&session = poste.session()](securite::Droit droit) { return session.exiger(droit); };
}

void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte) {
  enregistrerCommandesApplication(registre);
  enregistrerCommandesFichiers(registre, contexte);
  enregistrerCommandesSecurite(registre, *contexte.poste);
  enregistrerCommandesDonnees(registre, contexte.poste->magasin());
  enregistrerCommandesParametres(registre, contexte.poste->magasin());
  enregistrerCommandesSauvegarde(registre, contexte);
}

}  // namespace velorin::shell
