import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { DialogueConflit } from "../../../collaboration/DialogueConflit";
import { type ChoixConflit, type EntreeConflit, messageResolution } from "../../../collaboration/conflits";
import {
  ETAT_WIFI_DEFAUT,
  type EtatServeurWifi,
  type Invitation,
  PORT_WIFI_DEFAUT,
  type SessionWifi,
} from "../../../donnees/equipe";
import type { Compte, NouveauCollaborateur } from "../../../donnees/port";
import { lienWhatsApp } from "../../../documents/whatsapp";
import { messageErreur } from "../../../modules/messageErreur";
import type { ContexteEcran } from "../../cadre/contexte-ecran";
import { MessageEcran } from "../../cadre/MessageEcran";
import { paysDe } from "../../preferences/pays";
import { BlocInvitation } from "./BlocInvitation";
import { CartePartage } from "./CartePartage";
import { FormulaireCollaborateur } from "./FormulaireCollaborateur";
import { lienSur, messageInvitation, NOM_WIFI_DEFAUT } from "./invitation";
import { OffrePartage } from "./OffrePartage";
import { PaquetsSync } from "./PaquetsSync";
import { TableComptes } from "./TableComptes";
import { VerificationCode } from "./VerificationCode";
import "./equipe.css";

type Props = Pick<ContexteEcran, "port" | "session" | "rafraichirComptes" | "changementsExternes">;

// "Équipe & Wi-Fi local": the sharing, the team's accounts and invitations, and packages for
// devices that cannot reach the Wi-Fi.
export function EcranEquipe({ port, session, rafraichirComptes, changementsExternes }: Props) {
  const equipe = port.equipe;
  const [etat, setEtat] = useState<EtatServeurWifi>(ETAT_WIFI_DEFAUT);
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [affichee, setAffichee] = useState<Invitation | null>(null);
  const [qr, setQr] = useState("");
  const [nomWifi, setNomWifi] = useState(NOM_WIFI_DEFAUT);
  const [message, setMessage] = useState("");
  const [conflits, setConflits] = useState<EntreeConflit[]>([]);
  // The answer awaited from the offer to start the sharing before an invitation.
  const [offre, setOffre] = useState<((partage: boolean) => void) | null>(null);
  const etatCourant = useRef(etat);
  etatCourant.current = etat;
  const changerEtat = (nouvel: EtatServeurWifi) => {
    etatCourant.current = nouvel;
    setEtat(nouvel);
  };

  const recharger = useCallback(async () => {
    try {
      setComptes(await port.lireComptes());
    } catch (e) {
      setMessage(messageErreur(e, "Lecture des comptes impossible."));
    }
    if (!equipe) return;
    try {
      changerEtat(await equipe.etatServeurWifi());
    } catch {
      changerEtat(ETAT_WIFI_DEFAUT);
    }
  }, [port, equipe]);

  useEffect(() => void recharger(), [recharger, changementsExternes]);

  // While sharing runs, the devices' last activity and a suspension of invitation codes show
  // without a data change.
  useEffect(() => {
    if (!equipe || !etat.actif) return;
    const minuterie = setInterval(() => {
      equipe.etatServeurWifi().then(setEtat, () => undefined);
    }, 5000);
    return () => clearInterval(minuterie);
  }, [equipe, etat.actif]);

  // The link and QR code carry the sharing's address, the one phones reach.
  const afficher = async (invitation: Invitation, base: string) => {
    const lien = lienSur(base, invitation.code);
    setAffichee({ ...invitation, lien_local: lien });
    setQr(lien === invitation.lien_local && invitation.qr ? invitation.qr : await equipe!.codeQr(lien, 200));
  };

  if (!equipe)
    return (
      <section class="ecran">
        <p class="boite-info">
          Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En
          aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.
        </p>
      </section>
    );

  const echecBascule = (e: unknown) =>
    setMessage(`Impossible de basculer le serveur Wi-Fi local : ${messageErreur(e, "erreur inconnue")}`);

  // True once the sharing runs.
  const demarrerPartage = async () => {
    try {
      const nouvel = await equipe.demarrerServeurWifi(PORT_WIFI_DEFAUT);
      changerEtat(nouvel);
      setMessage(
        `Partage Wi-Fi local actif sur ${nouvel.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
      );
      return nouvel.actif;
    } catch (e) {
      echecBascule(e);
      return false;
    }
  };

  const basculerPartage = async () => {
    if (!etat.actif) return void (await demarrerPartage());
    try {
      await equipe.arreterServeurWifi();
    } catch (e) {
      return echecBascule(e);
    }
    changerEtat(ETAT_WIFI_DEFAUT);
    // Its link leads nowhere now.
    setAffichee(null);
    setMessage("Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.");
  };

  // Resolves true when the sharing runs, offering to start it first when it is stopped.
  const partageActif = () =>
    etatCourant.current.actif ? Promise.resolve(true) : new Promise<boolean>((resoudre) => setOffre(() => resoudre));

  const revoquerAppareil = async (s: SessionWifi) => {
    try {
      await equipe.revoquerSessionWifi(s.token);
    } catch (e) {
      return setMessage(messageErreur(e, "Révocation impossible."));
    }
    setEtat((courant) => ({ ...courant, sessions: courant.sessions.filter((x) => x.token !== s.token) }));
    setMessage(`Appareil « ${s.identifiant} (${s.device_label}) » déconnecté et révoqué immédiatement.`);
  };

  // Null when the sharing stays stopped: no invitation is made.
  const inviter = async (compteId: string) => {
    if (!(await partageActif())) return null;
    const base = etatCourant.current.url_base;
    const invitation = await equipe.creerInvitation(compteId, base);
    await afficher(invitation, base);
    return invitation;
  };

  const creerCollaborateur = async (saisie: NouveauCollaborateur) => {
    try {
      const compte = await port.creerCollaborateur(saisie);
      const invitation = await inviter(compte.id);
      await recharger();
      setMessage(
        invitation
          ? `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`
          : "Collaborateur créé (premier accès protégé). Activez le partage Wi-Fi local, puis « Inviter (15 min) » pour lui envoyer son invitation.",
      );
      return true;
    } catch (e) {
      setMessage(messageErreur(e, "Création du collaborateur impossible."));
      return false;
    }
  };

  const inviterCompte = async (c: Compte) => {
    try {
      const invitation = await inviter(c.id);
      setMessage(
        invitation
          ? `Nouvelle invitation 15 minutes générée pour ${c.nom_complet} : code ${invitation.code}.`
          : "Invitation non créée : activez le partage Wi-Fi local pour que les téléphones puissent rejoindre l'équipe.",
      );
    } catch (e) {
      setMessage(messageErreur(e, "Invitation impossible."));
    }
  };

  const basculerCompte = async (c: Compte) => {
    try {
      // The state the button showed is the one asked for: a second click repeats it, never undoes it.
      const compte = await port.changerCompteActif(c.id, !c.actif);
      await recharger();
      setMessage(
        compte.actif
          ? `Compte ${compte.identifiant} réactivé.`
          : `Accès de ${compte.identifiant} révoqué immédiatement.`,
      );
    } catch (e) {
      setMessage(messageErreur(e, "Changement du compte impossible."));
    }
  };

  const valider = async (code: string) => {
    try {
      setMessage(await equipe.validerInvitation(code));
      return true;
    } catch (e) {
      setMessage(messageErreur(e, "Code refusé."));
      return false;
    }
  };

  const texteInvitation = affichee ? messageInvitation(affichee, nomWifi, session.compte.nom_complet) : "";
  const copier = async (texte: string, reussite: string) => {
    try {
      await navigator.clipboard.writeText(texte);
      setMessage(reussite);
    } catch {
      setMessage("Copie dans le presse-papiers impossible sur cet appareil.");
    }
  };
  const envoyerWhatsApp = async () => {
    if (!affichee) return;
    const lien = lienWhatsApp(texteInvitation, affichee.telephone_whatsapp || null).url;
    try {
      await equipe.ouvrirUrlExterne(lien);
    } catch {
      window.open(lien, "_blank", "noopener,noreferrer");
    }
    setMessage("WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.");
  };

  const resoudre = async (choix: ChoixConflit) => {
    const [entree, ...reste] = conflits;
    if (!entree) return;
    try {
      await port.resoudreConflit(entree.table, entree.local, entree.distant, choix);
      setMessage(messageResolution(entree.id, choix));
      rafraichirComptes();
    } catch (e) {
      setMessage(messageErreur(e, "Résolution du conflit non appliquée."));
    }
    setConflits(reste);
  };

  return (
    <section class="ecran ecran-equipe">
      <CartePartage etat={etat} basculer={basculerPartage} revoquer={revoquerAppareil} />
      <MessageEcran message={message} testId="message-equipe" />
      <FormulaireCollaborateur
        whatsappDefaut={`${paysDe(session.parametres.paysCode).indicatif} `}
        nomWifi={nomWifi}
        changerNomWifi={setNomWifi}
        creer={creerCollaborateur}
      />
      {affichee && (
        <BlocInvitation
          invitation={affichee}
          message={texteInvitation}
          qr={qr}
          copierLien={() => void copier(affichee.lien_local, "Lien d'invitation exact copié dans le presse-papiers.")}
          copierMessage={() => void copier(texteInvitation, "Message d'invitation copié dans le presse-papiers.")}
          envoyerWhatsApp={envoyerWhatsApp}
        />
      )}
      <VerificationCode valider={valider} />
      <TableComptes comptes={comptes} inviter={inviterCompte} basculer={basculerCompte} />
      <PaquetsSync
        equipe={equipe}
        signaler={setMessage}
        importe={(nouveaux) => {
          rafraichirComptes();
          setConflits((liste) => [...liste, ...nouveaux]);
        }}
      />
      {offre && (
        <OffrePartage
          activer={async () => {
            const partage = await demarrerPartage();
            setOffre(null);
            offre(partage);
          }}
          annuler={() => {
            setOffre(null);
            offre(false);
          }}
        />
      )}
      {conflits.length > 0 && (
        <DialogueConflit
          entree={conflits[0]}
          restants={conflits.length}
          resoudre={resoudre}
          reporter={() => setConflits([])}
        />
      )}
    </section>
  );
}
