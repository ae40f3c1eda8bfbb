import { useState } from "preact/hooks";
import { RefusFichierSauvegarde, type PortDonnees } from "../../donnees/port";
import { Dialogue } from "../cadre/Dialogue";
import { Icone } from "../Icone";
import { parametresDepuis, type Parametres } from "../preferences/structure";

type Mode = "exporter" | "restaurer";

const PHRASE_MIN = 6;
const REFUS_PHRASE = "La phrase secrète doit contenir au moins 6 caractères.";
const ECHEC_RESTAURATION = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";

interface Props {
  port: Pick<PortDonnees, "exporterSauvegarde" | "restaurerSauvegarde">;
  changerParametres: (p: Parametres) => void;
  rafraichirComptes: () => void;
  // The settings screen's message line.
  signaler: (message: string) => void;
}

// The two backup buttons of the settings screen and their passphrase dialog. The key
// derivation takes a noticeable moment in the core, hence the visible waiting line.
export function SauvegardeChiffree(p: Props) {
  const [ouvert, setOuvert] = useState<{ mode: Mode; fichier: Blob | null } | null>(null);

  // The file is read only when the phrase is confirmed, in pieces: it may weigh hundreds of MB.
  function choisirFichier(entree: HTMLInputElement) {
    const fichier = entree.files?.[0];
    entree.value = "";
    if (fichier) setOuvert({ mode: "restaurer", fichier });
  }

  return (
    <>
      <button type="button" class="bouton" onClick={() => setOuvert({ mode: "exporter", fichier: null })}>
        <Icone nom="cadenas" />
        Exporter sauvegarde AES-256-GCM
      </button>
      <label class="bouton fichier">
        <Icone nom="importer" />
        Restaurer sauvegarde
        <input type="file" accept="application/json,.json" onChange={(e) => choisirFichier(e.currentTarget)} />
      </label>
      {ouvert && <DialoguePhrase {...p} mode={ouvert.mode} fichier={ouvert.fichier} fermer={() => setOuvert(null)} />}
    </>
  );
}

function DialoguePhrase(p: Props & { mode: Mode; fichier: Blob | null; fermer: () => void }) {
  const [phrase, setPhrase] = useState("");
  const [erreur, setErreur] = useState("");
  const [enCours, setEnCours] = useState(false);
  // Percentage of the file sent to the host, while it is being sent.
  const [envoi, setEnvoi] = useState<number | null>(null);
  const exporter = p.mode === "exporter";

  async function confirmer() {
    if (enCours) return;
    if (phrase.length < PHRASE_MIN) {
      setErreur(REFUS_PHRASE);
      return;
    }
    setErreur("");
    setEnCours(true);
    try {
      if (exporter) {
        // A file that could not be written still closes the dialog: its message says why.
        const resultat = await p.port.exporterSauvegarde(phrase);
        p.fermer();
        p.signaler(resultat.message);
      } else {
        const bilan = await p.port.restaurerSauvegarde(p.fichier ?? new Blob(), phrase, (fraction) =>
          setEnvoi(fraction < 1 ? Math.floor(fraction * 100) : null),
        );
        if (bilan.structure) p.changerParametres(parametresDepuis(bilan.structure));
        p.rafraichirComptes();
        p.fermer();
        p.signaler(`Sauvegarde restaurée : ${bilan.tables} module(s), ${bilan.fiches} fiche(s).`);
      }
    } catch (e) {
      if (exporter) setErreur((e as Error).message || "Échec de la sauvegarde.");
      else setErreur(e instanceof RefusFichierSauvegarde ? e.message : ECHEC_RESTAURATION);
      setEnvoi(null);
      setEnCours(false);
    }
  }

  return (
    <Dialogue
      titre={exporter ? "Exporter une sauvegarde chiffrée" : "Restaurer une sauvegarde chiffrée"}
      libelle="Sauvegarde chiffrée AES-256-GCM"
      fermer={p.fermer}
      boutons={[
        { libelle: "Annuler", action: p.fermer },
        {
          libelle: exporter ? "Chiffrer et enregistrer" : "Déchiffrer et restaurer",
          action: confirmer,
          genre: "primaire",
        },
      ]}
    >
      <span class="bloc">
        Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.
      </span>
      <label class="champ bloc">
        <span>Phrase secrète *</span>
        <input
          type="password"
          autoFocus
          placeholder="6 caractères minimum"
          value={phrase}
          onInput={(e) => {
            setPhrase(e.currentTarget.value);
            setErreur("");
          }}
          onKeyDown={(e) => {
            if (e.key === "Enter") void confirmer();
          }}
        />
      </label>
      {erreur && (
        <span class="ligne-erreur bloc" role="alert">
          {erreur}
        </span>
      )}
      {enCours && (
        <span class="bloc attente" role="status">
          {envoi === null ? "Vérification sécurisée…" : `Envoi du fichier de sauvegarde : ${envoi} %`}
        </span>
      )}
      {enCours && envoi !== null && <progress class="bloc" max={100} value={envoi} aria-label="Envoi du fichier" />}
    </Dialogue>
  );
}
