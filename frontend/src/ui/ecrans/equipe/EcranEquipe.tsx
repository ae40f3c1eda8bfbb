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
import { paysDe } from "../../preferences/pays";
import { BlocInvitation } from "./BlocInvitation";
import { CartePartage } from "./CartePartage";
import { FormulaireCollaborateur } from "./FormulaireCollaborateur";
import { lienSur, messageInvitation, NOM_WIFI_DEFAUT } from "./invitation";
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
  const [bascule, setBascule] = useState(false);
  const [conflits, setConflits] = useState<EntreeConflit[]>([]);
  const etatCourant = useRef(etat);
  etatCourant.current = etat;

  const recharger = useCallback(async () => {
    try {
      setComptes(await port.lireComptes());
    } catch (e) {
      setMessage(messageErreur(e, "Lecture des comptes impossible."));
    }
    if (!equipe) return;
    try {
      setEtat(await equipe.etatServeurWifi());
    } catch {
      setEtat(ETAT_WIFI_DEFAUT);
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

  // The link shown follows the sharing: the Wi-Fi address while it runs, this page's otherwise.
  const adresseBase = (e: EtatServeurWifi) => (e.actif && e.url_base ? e.url_base : window.location.origin);

  const afficher = async (invitation: Invitation, base: string) => {
    const lien = lienSur(base, invitation.code);
    const rebatie = { ...invitation, lien_local: lien };
    setAffichee(rebatie);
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

  const basculerPartage = async () => {
    setBascule(true);
    try {
      if (etat.actif) {
        await equipe.arreterServeurWifi();
        setEtat(ETAT_WIFI_DEFAUT);
        if (affichee) await afficher(affichee, window.location.origin);
        setMessage("Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.");
      } else {
        const nouvel = await equipe.demarrerServeurWifi(PORT_WIFI_DEFAUT);
        setEtat(nouvel);
        if (affichee && nouvel.url_base) await afficher(affichee, nouvel.url_base);
        setMessage(
          `Partage Wi-Fi local actif sur ${nouvel.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
        );
      }
    } catch (e) {
      setMessage(`Impossible de basculer le serveur Wi-Fi local : ${messageErreur(e, "erreur inconnue")}`);
    } finally {
      setBascule(false);
    }
  };

  const revoquerAppareil = async (s: SessionWifi) => {
    try {
      await equipe.revoquerSessionWifi(s.token);
    } catch (e) {
      return setMessage(messageErreur(e, "Révocation impossible."));
    }
    setEtat((courant) => ({ ...courant, sessions: courant.sessions.filter((x) => x.token !== s.token) }));
    setMessage(`Appareil « ${s.identifiant} (${s.device_label}) » déconnecté et révoqué immédiatement.`);
  };

  const inviter = async (compteId: string) => {
    const invitation = await equipe.creerInvitation(compteId, adresseBase(etatCourant.current));
    await afficher(invitation, adresseBase(etatCourant.current));
    return invitation;
  };

  const creerCollaborateur = async (saisie: NouveauCollaborateur) => {
    try {
      const compte = await port.creerCollaborateur(saisie);
      const invitation = await inviter(compte.id);
      await recharger();
      setMessage(`Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`);
      return true;
    } catch (e) {
      setMessage(messageErreur(e, "Création du collaborateur impossible."));
      return false;
    }
  };

  const inviterCompte = async (c: Compte) => {
    try {
      const invitation = await inviter(c.id);
      setMessage(`Nouvelle invitation 15 minutes générée pour ${c.nom_complet} : code ${invitation.code}.`);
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
    const lien = lienWhatsApp(texteInvitation, affichee.telephone_whatsapp || null);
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
      <CartePartage etat={etat} basculer={basculerPartage} revoquer={revoquerAppareil} enCours={bascule} />
      {message && (
        <p class="boite-info" role="status" data-testid="message-equipe">
          {message}
        </p>
      )}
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
          envoyerWhatsApp={() => void envoyerWhatsApp()}
        />
      )}
      <VerificationCode valider={valider} />
      <TableComptes comptes={comptes} inviter={(c) => void inviterCompte(c)} basculer={(c) => void basculerCompte(c)} />
      <PaquetsSync
        equipe={equipe}
        signaler={setMessage}
        importe={(nouveaux) => {
          rafraichirComptes();
          setConflits((liste) => [...liste, ...nouveaux]);
        }}
      />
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
