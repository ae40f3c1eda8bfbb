import { useState } from "preact/hooks";
import { BlocOrientation } from "../../documents/BlocOrientation";
import { BoutonAction } from "../cadre/BoutonAction";
import { MessageEcran } from "../cadre/MessageEcran";
import type { ContexteEcran } from "../cadre/contexte-ecran";
import { Icone } from "../Icone";
import {
  BORNES_ECART,
  BORNES_HAUTEUR,
  defautsAffichage,
  type AffichageFormulaires,
} from "../preferences/affichage-formulaires";
import { lireImage } from "../preferences/lire-image";
import { PAYS, libellePays, mentionsPays, paysDe } from "../preferences/pays";
import type { Parametres } from "../preferences/structure";
import { SauvegardeChiffree } from "./SauvegardeChiffree";

type Props = Pick<
  ContexteEcran,
  | "port"
  | "session"
  | "changerParametres"
  | "fenetre"
  | "affichage"
  | "changerAffichage"
  | "rafraichirComptes"
  | "stockage"
>;

const MESSAGE_DEFAUT = "Identité et préférences documentaires enregistrées.";

interface Visuel {
  titre: string;
  image: "logoDataUrl" | "signatureDataUrl" | "cachetDataUrl";
  interrupteur: "afficherLogo" | "apposerSignature" | "apposerCachet";
  libelleInterrupteur: string;
  classeApercu: string;
}

const VISUELS: Visuel[] = [
  {
    titre: "Importer mon logo",
    image: "logoDataUrl",
    interrupteur: "afficherLogo",
    libelleInterrupteur: " Afficher mon logo sur les PDF",
    classeApercu: "apercu-logo",
  },
  {
    titre: "Importer ma signature",
    image: "signatureDataUrl",
    interrupteur: "apposerSignature",
    libelleInterrupteur: " Apposer ma signature",
    classeApercu: "apercu-signature",
  },
  {
    titre: "Importer mon cachet",
    image: "cachetDataUrl",
    interrupteur: "apposerCachet",
    libelleInterrupteur: " Apposer mon cachet",
    classeApercu: "apercu-cachet",
  },
];

export function EcranParametres(p: Props) {
  const { parametres } = p.session;
  const [message, setMessage] = useState("");
  const unite = p.fenetre.telephone ? "dp" : "px";

  async function enregistrer(objet: Parametres, texte = MESSAGE_DEFAUT) {
    p.changerParametres(objet);
    try {
      await p.port.enregistrerParametres(objet);
      setMessage(texte);
    } catch (e) {
      setMessage((e as Error).message);
    }
  }

  const editer = (cle: keyof Parametres) => (e: Event) =>
    p.changerParametres({ ...parametres, [cle]: (e.currentTarget as HTMLInputElement).value });

  function choisirPays(code: string) {
    const pays = paysDe(code);
    p.changerParametres({
      ...parametres,
      paysCode: pays.code,
      devise: pays.deviseAffichee,
      mentionsDroite: mentionsPays(pays),
    });
  }

  async function importer(visuel: Visuel, entree: HTMLInputElement) {
    const fichier = entree.files?.[0];
    entree.value = "";
    if (!fichier) return;
    try {
      const url = await lireImage(fichier);
      await enregistrer(
        { ...parametres, [visuel.image]: url, [visuel.interrupteur]: true },
        "Visuel importé et activé pour vos documents A4.",
      );
    } catch (e) {
      setMessage((e as Error).message);
    }
  }

  async function action(travail: () => Promise<number>, texte: (n: number) => string) {
    try {
      setMessage(texte(await travail()));
    } catch (e) {
      setMessage((e as Error).message);
    }
    p.rafraichirComptes();
  }

  const changerAffichage = (cle: keyof AffichageFormulaires) => (e: Event) =>
    p.changerAffichage({ ...p.affichage, [cle]: Number((e.currentTarget as HTMLInputElement).value) });

  return (
    <section class="ecran parametres">
      {p.fenetre.telephone && (
        <nav class="ancres" aria-label="Rubriques des paramètres">
          <a href="#param-identite">Identité</a>
          <a href="#param-visuels">Visuels A4</a>
          <a href="#param-orientation">Orientation</a>
          <a href="#param-affichage">Affichage</a>
        </nav>
      )}
      <MessageEcran message={message} fermer={() => setMessage("")} />

      <form class="carte" id="param-identite">
        <h2 class="titre-carte">Identité de votre entreprise et documents A4</h2>
        <div class="grille-champs">
          <label class="champ">
            <span>Entreprise *</span>
            <input value={parametres.nomOrganisme} onInput={editer("nomOrganisme")} />
          </label>
          <label class="champ">
            <span>Pays & devise</span>
            <select value={paysDe(parametres.paysCode).code} onChange={(e) => choisirPays(e.currentTarget.value)}>
              {PAYS.map((pays) => (
                <option key={pays.code} value={pays.code}>
                  {libellePays(pays)}
                </option>
              ))}
            </select>
          </label>
          <label class="champ">
            <span>Ville signature</span>
            <input value={parametres.villeSignature} onInput={editer("villeSignature")} />
          </label>
          <label class="champ">
            <span>Fonction</span>
            <input value={parametres.signataireFonction} onInput={editer("signataireFonction")} />
          </label>
          <label class="champ">
            <span>Signataire</span>
            <input value={parametres.signataireNom} onInput={editer("signataireNom")} />
          </label>
          <label class="champ large">
            <span>Mentions en-tête A4</span>
            <textarea rows={3} value={parametres.mentionsDroite} onInput={editer("mentionsDroite")} />
          </label>
        </div>
        <div class="actions">
          <BoutonAction type="submit" class="bouton primaire" action={() => enregistrer(parametres)}>
            Enregistrer l'identité
          </BoutonAction>
        </div>
      </form>

      <div class="carte" id="param-visuels">
        <h2 class="titre-carte">Logo, signature et cachet client sur vos documents A4</h2>
        {VISUELS.map((v) => {
          const image = parametres[v.image];
          return (
            <div class="ligne-visuel" key={v.image}>
              <label class="bouton fichier">
                <Icone nom="importer" />
                {v.titre}
                <input
                  type="file"
                  accept="image/png,image/jpeg,image/webp"
                  onChange={(e) => importer(v, e.currentTarget)}
                />
              </label>
              <label class="case">
                <input
                  type="checkbox"
                  checked={parametres[v.interrupteur]}
                  onChange={(e) => enregistrer({ ...parametres, [v.interrupteur]: e.currentTarget.checked })}
                />
                {v.libelleInterrupteur}
              </label>
              {typeof image === "string" && <img class={v.classeApercu} src={image} alt="" />}
            </div>
          );
        })}
        <BoutonAction
          class="bouton"
          action={() =>
            enregistrer(
              { ...parametres, apposerSignature: false, apposerCachet: false },
              "Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.",
            )
          }
        >
          Retour au manuscrit
        </BoutonAction>
      </div>

      <BlocOrientation stockage={p.stockage} signaler={setMessage} />

      <div class="carte" id="param-affichage">
        <h2 class="titre-carte">Affichage des formulaires, sauvegardes chiffrées et exemples</h2>
        <div class="grille-champs">
          <label class="champ">
            <span>
              Hauteur ({p.affichage.hauteurChampPx} {unite})
            </span>
            <input
              type="range"
              min={BORNES_HAUTEUR.min}
              max={BORNES_HAUTEUR.max}
              value={p.affichage.hauteurChampPx}
              onInput={changerAffichage("hauteurChampPx")}
            />
          </label>
          <label class="champ">
            <span>
              Écart libellé ({p.affichage.espacementLibellePx} {unite})
            </span>
            <input
              type="range"
              min={BORNES_ECART.min}
              max={BORNES_ECART.max}
              value={p.affichage.espacementLibellePx}
              onInput={changerAffichage("espacementLibellePx")}
            />
          </label>
        </div>
        <div class="carte apercu-affichage">
          <h3>Aperçu immédiat (mémorisé pour votre compte)</h3>
          {/* A field's look at the chosen height, whose sample text wraps rather than being cut on a phone. */}
          <div class="champ">
            <span>Exemple de libellé</span>
            <div class="apercu-saisie">
              {p.fenetre.telephone
                ? "Saisie 40 dp / 2 dp — compacte et confortable"
                : "Saisie confortable 16 px — hauteur et espacement appliqués"}
            </div>
          </div>
        </div>
        <div class="actions">
          <button
            type="button"
            class="bouton"
            onClick={() => p.changerAffichage(defautsAffichage(p.fenetre.telephone))}
          >
            {p.fenetre.telephone ? "Rétablir par défaut (40 dp / 2 dp)" : "Rétablir les valeurs par défaut"}
          </button>
          <SauvegardeChiffree
            port={p.port}
            changerParametres={p.changerParametres}
            rafraichirComptes={p.rafraichirComptes}
            signaler={setMessage}
          />
          <BoutonAction
            class="bouton"
            action={() =>
              action(
                () => p.port.genererExemples(),
                (n) => `${n} exemples créés.`,
              )
            }
          >
            <Icone nom="exemples" />
            Générer des exemples
          </BoutonAction>
          <BoutonAction
            class="bouton destructif"
            action={() =>
              action(
                () => p.port.effacerExemples(),
                (n) => `${n} exemples supprimés (vos fiches réelles sont préservées).`,
              )
            }
          >
            <Icone nom="effacer" />
            Effacer les exemples
          </BoutonAction>
        </div>
      </div>
    </section>
  );
}
