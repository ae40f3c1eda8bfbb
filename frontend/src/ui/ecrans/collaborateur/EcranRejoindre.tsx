// Over 300 lines: the phone's one door holds its three forms (invitation code, login, first
// access) around a single hashing progression and the queue left on the device; the rules they
// share are pure and tested in connexion.ts.
import { useState } from "preact/hooks";
import type { PortCollaborateur } from "../../../donnees/collaborateur";
import type { EtatApplication } from "../../../donnees/port";
import { nouveauSelHex } from "../../../donnees/wifi/aleatoire";
import { hacherTout } from "../../../donnees/wifi/hachage-parallele";
import { PRODUIT } from "../../../catalogue/catalogue";
import { EnTeteSimple } from "../../EnTeteSimple";
import { nettoyerPin } from "../../securite/pin";
import { SaisiePin } from "../../securite/SaisiePin";
import {
  identifiantNormalise,
  identification,
  refusApresSel,
  refusAvantSel,
  secretsAHacher,
  type CompteConnu,
  type SaisieConnexion,
} from "./connexion";
import { useEtatCollaborateur } from "./useEtatCollaborateur";
import "./collaborateur.css";

interface Props {
  collaborateur: PortCollaborateur;
  // Why the page is here (logout, revocation, inactivity); empty on a first visit.
  raison: string;
  onConnecte: () => Promise<EtatApplication | void>;
}

const SAISIE_VIDE: SaisieConnexion = {
  identifiant: "",
  pin: "",
  motDePasse: "",
  nouveauMdp: "",
  confirmationMdp: "",
  nouveauPin: "",
  confirmationPin: "",
};

// A directly typed login assumes an account with a password and no first access until the
// host says otherwise.
const COMPTE_SUPPOSE: Omit<CompteConnu, "sel"> = { aMotDePasse: true, premierAcces: false };

// The collaborator's door: the invitation code, then the login (with the first-access change
// of PIN and password). Secrets are hashed here and only their hashes reach the host.
export function EcranRejoindre({ collaborateur, raison, onConnecte }: Props) {
  const etat = useEtatCollaborateur(collaborateur);
  const [mode, setMode] = useState<"invitation" | "connexion">("invitation");
  const [code, setCode] = useState(() => nettoyerPin(etat.invite));
  const [codeValide, setCodeValide] = useState("");
  const [nom, setNom] = useState("");
  const [compte, setCompte] = useState<CompteConnu | null>(null);
  const [suppose, setSuppose] = useState(COMPTE_SUPPOSE);
  const [saisie, setSaisie] = useState(SAISIE_VIDE);
  const [info, setInfo] = useState(raison || etat.messageDeconnexion);
  const [erreur, setErreur] = useState("");
  const [occupe, setOccupe] = useState(false);
  const [progression, setProgression] = useState<number | null>(null);

  const drapeaux = compte ?? suppose;
  const premierAcces = drapeaux.premierAcces;
  const changer = (cle: keyof SaisieConnexion) => (valeur: string) => {
    setSaisie((s) => ({ ...s, [cle]: valeur }));
    setErreur("");
  };

  const choisirMode = (m: "invitation" | "connexion") => {
    setMode(m);
    setErreur("");
    if (m === "connexion") {
      setCodeValide("");
      setCompte(null);
      setSuppose(COMPTE_SUPPOSE);
    }
  };

  async function validerCode(e: Event) {
    e.preventDefault();
    if (occupe) return;
    if (!/^[0-9]{6}$/.test(code))
      return setErreur("Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.");
    setOccupe(true);
    setErreur("");
    const r = await collaborateur.rejoindre(code).catch(() => null);
    setOccupe(false);
    if (!r) return setErreur("Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.");
    if (!r.ok || typeof r.identifiant !== "string" || typeof r.sel_hex !== "string")
      return setErreur(r.erreur || "Code d'invitation refusé par l'appareil maître.");
    const nomCompte = (typeof r.nom_complet === "string" && r.nom_complet) || r.identifiant;
    const connu = { sel: r.sel_hex, aMotDePasse: r.a_mot_de_passe === true, premierAcces: r.premier_acces === true };
    setNom(nomCompte);
    setCompte(connu);
    setCodeValide(code);
    setSaisie({ ...SAISIE_VIDE, identifiant: r.identifiant });
    setInfo(
      connu.premierAcces
        ? `Invitation validée pour ${nomCompte}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
        : `Invitation validée pour ${nomCompte}. Saisissez vos identifiants.`,
    );
    setMode("connexion");
  }

  async function seConnecter(e: Event) {
    e.preventDefault();
    if (occupe) return;
    const avant = refusAvantSel(saisie);
    if (avant) return setErreur(avant);
    setOccupe(true);
    setErreur("");
    try {
      let connu = compte;
      if (!connu) {
        const r = await collaborateur.sel(identifiantNormalise(saisie.identifiant));
        if (!r) return setErreur("Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
        if (!r.ok || typeof r.sel_hex !== "string")
          return setErreur(r.erreur || "Compte collaborateur introuvable sur l'appareil maître.");
        connu = { sel: r.sel_hex, aMotDePasse: r.a_mot_de_passe === true, premierAcces: r.premier_acces === true };
        setCompte(connu);
        if (connu.premierAcces && (!saisie.nouveauMdp || !saisie.nouveauPin))
          return setErreur(
            "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.",
          );
      }
      const apres = refusApresSel(saisie, connu);
      if (apres) return setErreur(apres);
      const sel = nouveauSelHex();
      setProgression(0);
      const hashes = await hacherTout(secretsAHacher(saisie, connu, sel), setProgression);
      setProgression(null);
      const r = await collaborateur.connecter(identification(saisie, connu, codeValide, sel, hashes));
      if (!r) return setErreur("Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
      if (!r.ok || !r.token || !r.compte) return setErreur(r.erreur || "Connexion refusée par l'appareil maître.");
      await onConnecte();
    } catch {
      setErreur("Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
    } finally {
      setOccupe(false);
      setProgression(null);
    }
  }

  const sousTitre = `${PRODUIT.nom} · ${etat.description?.structure_nom || "Réseau Wi-Fi local de l'équipe"}`;
  return (
    <div class="porte">
      <EnTeteSimple />
      <main class="porte-contenu">
        <div class="carte carte-porte carte-rejoindre">
          <div class="porte-tete">
            <img src="medias/logos/velorin.svg" alt="" width={48} height={48} />
            <div class="porte-tete-texte">
              <h1 class="porte-titre">{mode === "invitation" ? "Rejoindre l'équipe" : "Connexion collaborateur"}</h1>
              <p class="texte-discret">{sousTitre}</p>
            </div>
          </div>
          <div class="onglets-rejoindre" role="tablist">
            <button
              type="button"
              role="tab"
              aria-selected={mode === "invitation"}
              class={mode === "invitation" ? "onglet actif" : "onglet"}
              onClick={() => choisirMode("invitation")}
            >
              Code d'invitation (15 min)
            </button>
            <button
              type="button"
              role="tab"
              aria-selected={mode === "connexion"}
              class={mode === "connexion" ? "onglet actif" : "onglet"}
              onClick={() => choisirMode("connexion")}
            >
              Connexion directe
            </button>
          </div>
          {info && (
            <p class="ligne-info" role="status">
              {info}
            </p>
          )}
          {mode === "invitation" ? (
            <form onSubmit={validerCode} noValidate>
              <p class="texte-discret">
                Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de
                l'appareil maître.
              </p>
              <label class="champ">
                <span>Code d'invitation à 6 chiffres *</span>
                <input
                  inputMode="numeric"
                  autoComplete="one-time-code"
                  placeholder="000000"
                  value={code}
                  onInput={(e) => {
                    const propre = nettoyerPin(e.currentTarget.value);
                    e.currentTarget.value = propre;
                    setCode(propre);
                    setErreur("");
                  }}
                />
              </label>
              <Erreur texte={erreur} />
              <button type="submit" class="bouton primaire large" disabled={occupe}>
                {occupe ? "Vérification en cours..." : "Valider le code d'invitation"}
              </button>
            </form>
          ) : (
            <form onSubmit={seConnecter} noValidate>
              {nom && <p class="texte-discret">{`Collaborateur : ${nom}`}</p>}
              <label class="champ">
                <span>Identifiant collaborateur *</span>
                <input
                  value={saisie.identifiant}
                  readOnly={codeValide !== ""}
                  autoComplete="username"
                  autoCapitalize="none"
                  onInput={(e) => {
                    changer("identifiant")(e.currentTarget.value);
                    // Another account: its salt and flags are asked again.
                    setCompte(null);
                  }}
                />
              </label>
              {drapeaux.aMotDePasse && (
                <label class="champ">
                  <span>
                    {premierAcces ? "Mot de passe initial (remis par le Propriétaire) *" : "Mot de passe personnel *"}
                  </span>
                  <input
                    type="password"
                    autoComplete="current-password"
                    value={saisie.motDePasse}
                    onInput={(e) => changer("motDePasse")(e.currentTarget.value)}
                  />
                </label>
              )}
              <label class="champ">
                <span>{premierAcces ? "Code PIN initial à 6 chiffres *" : "Code PIN personnel à 6 chiffres *"}</span>
                <SaisiePin
                  valeur={saisie.pin}
                  autoComplete="current-password"
                  placeholder="••••••"
                  onChange={changer("pin")}
                />
              </label>
              {premierAcces && (
                <fieldset class="bloc-premier-acces">
                  <legend>Premier accès — Personnalisation obligatoire</legend>
                  <label class="champ">
                    <span>Nouveau mot de passe personnel (6+ car.) *</span>
                    <input
                      type="password"
                      autoComplete="new-password"
                      value={saisie.nouveauMdp}
                      onInput={(e) => changer("nouveauMdp")(e.currentTarget.value)}
                    />
                  </label>
                  <label class="champ">
                    <span>Confirmer le nouveau mot de passe *</span>
                    <input
                      type="password"
                      autoComplete="new-password"
                      value={saisie.confirmationMdp}
                      onInput={(e) => changer("confirmationMdp")(e.currentTarget.value)}
                    />
                  </label>
                  <label class="champ">
                    <span>Nouveau PIN (6 chiffres) *</span>
                    <SaisiePin
                      valeur={saisie.nouveauPin}
                      autoComplete="new-password"
                      onChange={changer("nouveauPin")}
                    />
                  </label>
                  <label class="champ">
                    <span>Confirmer le nouveau PIN *</span>
                    <SaisiePin
                      valeur={saisie.confirmationPin}
                      autoComplete="new-password"
                      onChange={changer("confirmationPin")}
                    />
                  </label>
                </fieldset>
              )}
              {progression !== null && (
                <div class="progression-hachage" role="status">
                  <span>Vérification sécurisée…</span>
                  <progress max={1} value={progression} aria-label="Vérification sécurisée" />
                </div>
              )}
              <Erreur texte={erreur} />
              <button type="submit" class="bouton primaire large" disabled={occupe}>
                {occupe
                  ? "Authentification sécurisée..."
                  : premierAcces
                    ? "Enregistrer mes accès et ouvrir l'application"
                    : "Se connecter à l'équipe"}
              </button>
            </form>
          )}
          {etat.enAttenteTotal > 0 && (
            <OperationsEnAttente collaborateur={collaborateur} nombre={etat.enAttenteTotal} />
          )}
        </div>
      </main>
    </div>
  );
}

function Erreur({ texte }: { texte: string }) {
  return texte ? (
    <p class="ligne-erreur" role="alert">
      {texte}
    </p>
  ) : null;
}

// Changes made on this phone and not yet taken by the host stay until sent or given up here.
function OperationsEnAttente({ collaborateur, nombre }: { collaborateur: PortCollaborateur; nombre: number }) {
  const [confirmer, setConfirmer] = useState(false);
  return (
    <div class="attente-appareil" role="status">
      <p>{`${nombre} opération(s) en attente d'envoi sur cet appareil : elles partiront à la prochaine connexion du compte qui les a faites.`}</p>
      {confirmer ? (
        <div class="actions-attente">
          <button type="button" class="bouton destructif" onClick={() => collaborateur.abandonnerOperationsEnAttente()}>
            Abandonner définitivement
          </button>
          <button type="button" class="bouton" onClick={() => setConfirmer(false)}>
            Garder
          </button>
        </div>
      ) : (
        <button type="button" class="bouton" onClick={() => setConfirmer(true)}>
          Abandonner ces opérations
        </button>
      )}
    </div>
  );
}
