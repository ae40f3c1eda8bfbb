import { useRef, useState } from "preact/hooks";
import type { EtatApplication, PortDonnees } from "../../donnees/port";
import { PRODUIT } from "../../catalogue/catalogue";
import { EnTeteSimple } from "../EnTeteSimple";
import { PAYS, libellePays } from "../preferences/pays";
import type { Stockage } from "../preferences/stockage";
import { ecrireBrouillon, effacerBrouillon, lireBrouillon, type BrouillonAssistant } from "../securite/brouillon";
import { pinValide } from "../securite/pin";
import { SaisiePin } from "../securite/SaisiePin";

interface Props {
  port: PortDonnees;
  stockage: Stockage | null;
  onCree: (etat: EtatApplication) => void;
}

export function PremierLancement({ port, stockage, onCree }: Props) {
  const [brouillon, setBrouillon] = useState<BrouillonAssistant>(() => lireBrouillon(stockage));
  const [pin, setPin] = useState("");
  const [erreur, setErreur] = useState("");
  const [envoi, setEnvoi] = useState(false);

  // Written at each keystroke, not after the next render: a page closed or reloaded right
  // after typing must find what was typed.
  const courant = useRef(brouillon);
  const modifier = (suivant: (b: BrouillonAssistant) => BrouillonAssistant) => {
    courant.current = suivant(courant.current);
    ecrireBrouillon(stockage, courant.current);
    setBrouillon(courant.current);
  };

  const changer = (cle: keyof BrouillonAssistant) => (e: Event) =>
    modifier((b) => ({ ...b, [cle]: (e.currentTarget as HTMLInputElement).value }));

  async function creer(e: Event) {
    e.preventDefault();
    if (envoi) return;
    const identifiant = brouillon.identifiant.trim();
    if (!identifiant) return setErreur("L'identifiant Propriétaire est obligatoire.");
    if (!pinValide(pin)) return setErreur("Le code PIN doit comporter exactement 6 chiffres.");
    setErreur("");
    setEnvoi(true);
    try {
      const etat = await port.initialiserAppareil({
        identifiant,
        pin,
        paysCode: brouillon.paysCode,
        nomOrganisme: brouillon.nomOrganisme,
        villeSignature: brouillon.villeSignature,
        signataireNom: brouillon.signataireNom,
        signataireFonction: brouillon.signataireFonction,
      });
      effacerBrouillon(stockage);
      onCree(etat);
    } catch (err) {
      setErreur((err as Error).message);
      setEnvoi(false);
    }
  }

  const etape = brouillon.etape;
  const allerEtape = (n: number) => () => modifier((b) => ({ ...b, etape: n }));

  return (
    <div class="porte">
      <EnTeteSimple />
      <main class="porte-contenu">
        <form class="carte carte-porte" onSubmit={creer} noValidate>
          <div class="porte-tete">
            <img src="medias/logos/velorin.svg" alt="" width={48} height={48} />
            <div>
              <h1 class="porte-titre">{PRODUIT.nom}</h1>
              <p class="texte-discret">Initialisation de l'appareil maître</p>
            </div>
          </div>
          <ol class="etapes" aria-label="Étapes">
            <li class={etape === 1 ? "actif" : ""}>1. Compte Propriétaire</li>
            <li class={etape === 2 ? "actif" : ""}>2. Votre structure</li>
          </ol>
          {etape === 1 ? (
            <>
              <label class="champ">
                <span>Identifiant du Propriétaire *</span>
                <input value={brouillon.identifiant} onInput={changer("identifiant")} autoComplete="username" />
              </label>
              <label class="champ">
                <span>Code PIN personnel (6 chiffres) *</span>
                <SaisiePin valeur={pin} onChange={setPin} autoComplete="new-password" />
              </label>
              <label class="champ">
                <span>Pays et devise (CFA / RDC hors ligne) *</span>
                <select value={brouillon.paysCode} onChange={changer("paysCode")}>
                  {PAYS.map((p) => (
                    <option value={p.code} key={p.code}>
                      {libellePays(p)}
                    </option>
                  ))}
                </select>
              </label>
            </>
          ) : (
            <>
              <label class="champ">
                <span>Nom de votre structure</span>
                <input value={brouillon.nomOrganisme} onInput={changer("nomOrganisme")} />
              </label>
              <label class="champ">
                <span>Ville de signature</span>
                <input value={brouillon.villeSignature} onInput={changer("villeSignature")} />
              </label>
              <label class="champ">
                <span>Nom complet du signataire</span>
                <input value={brouillon.signataireNom} onInput={changer("signataireNom")} />
              </label>
              <label class="champ">
                <span>Fonction du signataire</span>
                <input value={brouillon.signataireFonction} onInput={changer("signataireFonction")} />
              </label>
            </>
          )}
          {erreur && (
            <p class="ligne-erreur" role="alert">
              {erreur}
            </p>
          )}
          <div class="actions">
            {etape === 1 ? (
              <button type="button" class="bouton" onClick={allerEtape(2)}>
                Configurer ma structure
              </button>
            ) : (
              <button type="button" class="bouton" onClick={allerEtape(1)}>
                Précédent
              </button>
            )}
            <button type="submit" class="bouton primaire" disabled={envoi}>
              Créer le compte et démarrer
            </button>
          </div>
        </form>
      </main>
    </div>
  );
}
