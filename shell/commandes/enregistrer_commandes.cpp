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
// PIN.", except the seven marked "avant" (before unlock), which the first-launch and lock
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
// | **page** (page/commandes_page.cpp) — the page's own storage, kept for a page of another origin                    |
// | lire_stockage_page        | avant           | —                                      | {"tavrix-…": text}: the copy, or {}|
// | enregistrer_stockage_page | avant           | valeurs {"tavrix-…": text}, 3 MiB of   | null; written whole or not at all  |
// |                           |                 | JSON at most                           |                                    |
// | **fichiers et liens** (fichiers/commandes_fichiers.cpp)                                                           |
// | enregistrer_fichier_local | Lire            | dossierApp text (""), nomFichier text  | full path of the written file      |
// |                           |                 | (""), contenuBase64 text (""),         | (text); saved under the documents  |
// |                           |                 | ouvrirApres boolean (false)            | folder / cleaned dossierApp        |
// | ouvrir_url_externe        | Lire            | url text: only "https://wa.me/<digits>"| null                               |
// |                           |                 | with an optional encoded "?text=…"     |                                    |
// | **documents** (documents/commandes_documents.cpp)                                                                 |
// | exporter_pdf              | Lire            | requete object (document request) or   | {chemin, message "Fichier          |
// |                           |                 | etat {module, ids, titre, orientation, | enregistré dans : <chemin>" and    |
// |                           |                 | dateDocument, alignement} (a list      | the unprinted characters' sentence,|
// |                           |                 | statement composed from the store),    | caracteresNonImprimes,             |
// |                           |                 | nomFichier text ("", ".pdf" appended), | avertissement}; saved as           |
// |                           |                 | ouvrirApres boolean (false)            | enregistrer_fichier_local under    |
// |                           |                 |                                        | "TAVRIX Velorin Pro"               |
// | generer_pdf               | Lire            | requete object or etat object          | {base64, pages,                    |
// |                           |                 |                                        | caracteresNonImprimes,             |
// |                           |                 |                                        | avertissement}                     |
// | **échanges** (echanges/commandes_echanges.cpp) — CSV of a module's records                                        |
// | importer_csv              | Ecrire          | module id, contenuBase64 text: a piece | {import}: the import's id; with    |
// |                           |                 | of the file (under 4 MiB a call),      | fin, its lines are saved on a      |
// |                           |                 | import text (""; a new import), fin    | thread of their own, as the acting |
// |                           |                 | boolean (true): the last piece         | account, in groups of 500          |
// | avancement_import_csv     | Ecrire          | import text                            | {lignes, traitees, importees,      |
// |                           |                 |                                        | termine, message once termine};    |
// |                           |                 |                                        | then the import is forgotten       |
// | exporter_csv              | Lire            | module id, ids [text]: the records the | {chemin, lignes, message "<n>      |
// |                           |                 | list shows, in its order, nomFichier   | ligne(s) CSV exportée(s). Fichier  |
// |                           |                 | text                                   | enregistré dans : <chemin>"}       |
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
// | changer_compte_actif      | GererEquipe     | id, actif boolean: false revokes (and  | the account; unchanged, and no     |
// |                           |                 | ends its Wi-Fi sessions), true         | journal entry, when already so     |
// |                           |                 | reactivates                            |                                    |
// | **équipe** (equipe/commandes_equipe.cpp)                                                                          |
// | creer_invitation          | GererEquipe     | compte_id, adresse_base ("") — the     | the invitation record and `qr`     |
// |                           |                 | Wi-Fi url_base or the page's origin    | (data URI of its link, 200 px)     |
// | lire_invitations          | GererEquipe     | —                                      | [invitations], newest first (30)   |
// | valider_invitation        | GererEquipe     | code                                   | the screen's message (text)        |
// | code_qr                   | Lire            | texte, taille (220; 16 to 4096)        | "data:image/svg+xml;…" (text)      |
// | **données** (donnees/commandes_donnees.cpp) — writes stamped with the acting account                              |
// | lire_table                | Lire            | table, en_colonnes (false): the list's | [records], creation order; or its  |
// |                           |                 | form of the same records               | columns (store/table_en_colonnes)  |
// |                           |                 | depuis (none): revision of the copy    | with depuis: {revision, table} or, |
// |                           |                 | the page holds, -1 for none            | unchanged since, {revision,        |
// |                           |                 |                                        | inchange: true}                    |
// | lire_fiche                | Lire            | table, id                              | record or null                     |
// | enregistrer_fiche         | Ecrire          | table, valeurs object                  | the stored record                  |
// |                           |                 | version_base (none): the version the   |                                    |
// |                           |                 | form was opened at; a newer stored one |                                    |
// |                           |                 | fails "Conflit de version : cette fiche|                                    |
// |                           |                 | a été modifiée ailleurs."              |                                    |
// | supprimer_fiches          | Supprimer       | table, ids [text]                      | number of ids                      |
// | compter_fiches            | Lire            | —                                      | {module id: count}                 |
// | generer_exemples          | Ecrire          | —                                      | number created                     |
// | effacer_exemples          | GererParametres | —                                      | number deleted                     |
// | lire_journal              | VoirAudit       | —                                      | [80 newest entries], newest first  |
// | verifier_journal          | VoirAudit       | —                                      | {intact, total, anomalieIndex?}    |
// | **paramètres** (parametres/commandes_parametres.cpp)                                                              |
// | lire_parametres           | Lire            | —                                      | structure over its defaults        |
// | enregistrer_parametres    | GererParametres | structure object                       | structure over its defaults        |
// | **Wi-Fi** (wifi/commandes_wifi.cpp)                                                                               |
// | demarrer_serveur_wifi     | GererEquipe     | port integer 0–65535 (47820; 0 = 47820)| status {actif, ip, port, url_base, |
// |                           |                 |                                        | sessions, revision,                |
// |                           |                 |                                        | codes_suspendus_jusqu_ms (ms, or   |
// |                           |                 |                                        | null: too many wrong invitation    |
// |                           |                 |                                        | codes make every address wait)};   |
// |                           |                 |                                        | journals                           |
// |                           |                 |                                        | DEMARRAGE_WIFI_LOCAL when it starts|
// | arreter_serveur_wifi      | GererEquipe     | —                                      | null; journals ARRET_WIFI_LOCAL    |
// |                           |                 |                                        | when it was running                |
// | etat_serveur_wifi         | GererEquipe     | —                                      | status as demarrer_serveur_wifi    |
// | revoquer_session_wifi     | GererEquipe     | token text                             | null; journals                     |
// |                           |                 |                                        | REVOCATION_APPAREIL_WIFI           |
// | revision_donnees          | Lire            | —                                      | data revision (integer), grows with|
// |                           |                 |                                        | every change a snapshot shows      |
// | **synchronisation** (synchronisation/commandes_synchronisation.cpp)                                                |
// | exporter_paquet_sync      | GererEquipe     | —                                      | {nom_fichier, contenu, suppressions}|
// | importer_paquet_sync      | GererEquipe     | contenu text (the file)                | {ajoutes, remplaces, supprimes,    |
// |                           |                 |                                        | conflits [{table, id, local,       |
// |                           |                 |                                        | distant, source "paquet"}]}        |
// | resoudre_conflit          | Ecrire          | table, local object, distant object,   | the record written, version        |
// |                           |                 | choix "local" or "distant"             | max(local, distant) + 1            |
// | **sauvegarde** (sauvegarde/commandes_sauvegarde.cpp) — AES-256-GCM under PBKDF2-SHA-256                           |
// | exporter_sauvegarde       | GererParametres | phrase text                            | {chemin (null if not written),     |
// |                           |                 |                                        | message}; file vln-sauvegarde-<ms> |
// |                           |                 |                                        | .tavrix.json in the documents      |
// |                           |                 |                                        | folder / TAVRIX Velorin Pro        |
// | ouvrir_depot_sauvegarde   | GererParametres | taille integer (bytes of the file)     | {depot}: where its pieces go; older|
// |                           |                 |                                        | depots removed                     |
// | ajouter_depot_sauvegarde  | GererParametres | depot text, position integer (bytes    | {recu}: bytes held so far          |
// |                           |                 | held so far), contenuBase64 text       |                                    |
// | restaurer_sauvegarde      | GererParametres | depot text (a complete depot, removed  | {tables, fiches, structure over its|
// |                           |                 | once restored) or contenu text (the    | defaults or null}                  |
// |                           |                 | file), phrase text                     |                                    |
// | **formation** (formation/commandes_formation.cpp) — the learner is the account's nom_complet                      |
// | mode_formation            | Lire            | —                                      | training mode on (boolean); off at |
// |                           |                 |                                        | each start, never stored           |
// | changer_mode_formation    | Lire            | actif boolean (false)                  | the mode now; while on, saves carry|
// |                           |                 |                                        | est_formation, no journal entry, no|
// |                           |                 |                                        | tombstone; deletions reach only    |
// |                           |                 |                                        | training records                   |
// | lire_formation            | Lire            | —                                      | {apprenant, resultats [records],   |
// |                           |                 |                                        | fiches_entrainement {module: n}}   |
// | noter_evaluation          | Lire            | module_id, bonnes 0–5 (0), date        | {resultat (stored record), score}  |
// |                           |                 | "JJ/MM/AAAA" (the learner's today)     |                                    |
// | organisme_titres          | Lire            | —                                      | {nom, slogan, support, ville,      |
// |                           |                 |                                        | signataireTitre, signataireNom,    |
// |                           |                 |                                        | logo, signature, cachet (data URL)}|
// | exporter_titre_pdf        | Lire            | titre {genre, apprenant, module, note, | {chemin, message "Fichier          |
// |                           |                 | date_reussite, date_delivrance,        | enregistré dans : <chemin>"}, file |
// |                           |                 | reference}                             | Certificat-/Diplome-TAVRIX-<ref>.pdf|
// clang-format on
//
// Failures: importer_paquet_sync "Fichier de synchronisation invalide." (nothing written);
// enregistrer_fichier_local "Caractère base64 invalide", "Ouverture après
// enregistrement réservée aux fichiers PDF, CSV et JSON." (both before anything is written),
// "Création dossier impossible : <erreur>", "Écriture fichier impossible : <erreur>";
// ouvrir_url_externe "Seule l'ouverture volontaire de WhatsApp est autorisée.",
// "Ouverture externe impossible : <erreur>"; demarrer_serveur_wifi "Impossible d'ouvrir le
// port Wi-Fi local : <erreur>" when none of the port and the nine after it can be bound;
// exporter_pdf and generer_pdf the request's own sentence ("Requête de document incomplète : le
// membre « titre » manque.", …) before anything is written, then the failures of
// enregistrer_fichier_local; exporter_sauvegarde and restaurer_sauvegarde "La phrase secrète
// doit contenir au moins 6 caractères.", restaurer_sauvegarde "Phrase secrète incorrecte ou
// fichier de sauvegarde invalide." for any bad file or phrase, nothing written, or the store's
// "Espace disque insuffisant : …"; ouvrir_depot_sauvegarde "Fichier de sauvegarde trop
// volumineux : 2 Gio au plus.", "Espace disque insuffisant pour recevoir cette sauvegarde :
// libérez de la place puis réessayez."; ajouter_depot_sauvegarde and restaurer_sauvegarde
// "Fichier de sauvegarde introuvable ou incomplet : choisissez-le de nouveau." for a depot
// unknown, a piece out of place or beyond the size announced, a depot not yet complete;
// exporter_sauvegarde answers a failed write with the message "Échec d'enregistrement Windows :
// <erreur>" rather than a failure; importer_csv "Fichier CSV trop volumineux : 64 Mio au plus.",
// "Import CSV inconnu : choisissez le fichier à nouveau.", "Trop d'imports CSV en cours : attendez
// la fin des précédents."; the import's own refusals of the file (not UTF-8, no data line, no
// header matching a field) come as its message once termine;
// importer_csv and exporter_csv "Module inconnu."; enregistrer_stockage_page "Préférences de la
// page trop volumineuses : 3 Mio au plus.", then the failures of the file writer.
#include "shell/commandes/enregistrer_commandes.hpp"

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/commandes_application.hpp"
#include "shell/commandes/documents/commandes_documents.hpp"
#include "shell/commandes/donnees/commandes_donnees.hpp"
#include "shell/commandes/echanges/commandes_echanges.hpp"
#include "shell/commandes/equipe/commandes_equipe.hpp"
#include "shell/commandes/fichiers/commandes_fichiers.hpp"
#include "shell/commandes/formation/commandes_formation.hpp"
#include "shell/commandes/page/commandes_page.hpp"
#include "shell/commandes/parametres/commandes_parametres.hpp"
#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"
#include "shell/commandes/securite/commandes_securite.hpp"
#include "shell/commandes/synchronisation/commandes_synchronisation.hpp"
#include "shell/commandes/wifi/commandes_wifi.hpp"

namespace velorin::shell {

ResoudreActeur acteurDuPoste(securite::PosteHote& poste) {
  return [&session = poste.session()](securite::Droit droit) { return session.exiger(droit); };
}

void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte) {
  enregistrerCommandesApplication(registre);
  enregistrerCommandesPage(registre, contexte);
  enregistrerCommandesFichiers(registre, contexte);
  enregistrerCommandesDocuments(registre, contexte);
  enregistrerCommandesEchanges(registre, contexte);
  enregistrerCommandesSecurite(registre, *contexte.poste);
  enregistrerCommandesEquipe(registre, *contexte.poste);
  enregistrerCommandesDonnees(registre, *contexte.poste);
  enregistrerCommandesParametres(registre, contexte.poste->magasin());
  enregistrerCommandesWifi(registre, *contexte.wifi, *contexte.collaboration, contexte.poste->magasin());
  enregistrerCommandesSynchronisation(registre, contexte.poste->magasin());
  enregistrerCommandesSauvegarde(registre, contexte);
  enregistrerCommandesFormation(registre, contexte);
}

}  // namespace velorin::shell
