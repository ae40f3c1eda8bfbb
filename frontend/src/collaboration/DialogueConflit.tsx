import { useState } from "preact/hooks";
import { Dialogue } from "../ui/cadre/Dialogue";
import {
  type ChoixConflit,
  type EntreeConflit,
  lignesConflit,
  nomModuleDeTable,
  titreConflit,
  versionAffichee,
} from "./conflits";
import "./collaboration.css";

interface Props {
  entree: EntreeConflit;
  restants: number;
  resoudre: (choix: ChoixConflit) => Promise<void>;
  // "Reporter" and Back: every pending conflict is dropped, nothing is written.
  reporter: () => void;
}

// The first pending conflict, field by field, and the choice of the version that stays.
export function DialogueConflit({ entree, restants, resoudre, reporter }: Props) {
  const [enCours, setEnCours] = useState(false);
  const choisir = async (choix: ChoixConflit) => {
    setEnCours(true);
    try {
      await resoudre(choix);
    } finally {
      setEnCours(false);
    }
  };
  return (
    // Which version stays is always chosen by a button: Escape leaves the conflict open.
    <Dialogue
      classe="dialogue dialogue-conflit"
      alerte
      echap={false}
      libelle="Résolution de conflit de synchronisation"
      fermer={reporter}
    >
      <h2>{titreConflit(restants)}</h2>
      <p class="ligne-conflit">
        Module : {nomModuleDeTable(entree.table)} · Fiche {entree.id.slice(0, 12)}{" "}
        <span class={`badge ${entree.source === "wifi" ? "badge-orange" : "badge-bleu"}`}>
          {entree.source === "wifi" ? "Conflit Wi-Fi (HTTP 409)" : "Conflit paquet local (.json)"}
        </span>
      </p>
      <p>
        Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la
        version à conserver : aucune donnée n'est écrasée silencieusement.
      </p>
      <div class="tableau-defilant">
        <table class="tableau">
          <thead>
            <tr>
              <th>Champ</th>
              <th>Ma version locale (v{versionAffichee(entree.local)})</th>
              <th>Version distante / Maître (v{versionAffichee(entree.distant)})</th>
            </tr>
          </thead>
          <tbody>
            {lignesConflit(entree).map((l) => (
              <tr key={l.cle} class={l.differe ? "difference" : undefined}>
                <td>{l.libelle}</td>
                <td>{l.local}</td>
                <td>{l.distant}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div class="actions">
        <button type="button" class="bouton" disabled={enCours} onClick={() => choisir("distant")}>
          Prendre la version distante
        </button>
        <button type="button" class="bouton primaire" disabled={enCours} onClick={() => choisir("local")}>
          Garder ma version locale
        </button>
        <button type="button" class="bouton" onClick={reporter}>
          Reporter
        </button>
      </div>
    </Dialogue>
  );
}
