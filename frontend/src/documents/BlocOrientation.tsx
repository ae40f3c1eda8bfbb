import { useState } from "preact/hooks";
import type { Stockage } from "../ui/preferences/stockage";
import {
  changerOrientation,
  libelleOrientation,
  lireOrientations,
  reinitialiserOrientations,
  type TypeDocument,
} from "./orientation";
import { SelecteurOrientation } from "./SelecteurOrientation";

const TYPES: { type: TypeDocument; titre: string }[] = [
  { type: "fiche", titre: "Fiche d'un enregistrement" },
  { type: "liste", titre: "État de liste" },
  { type: "vierge", titre: "Fiche de saisie vierge" },
];

// The settings screen's orientation card: read again at each opening of the screen.
export function BlocOrientation({ stockage, signaler }: { stockage: Stockage | null; signaler: (m: string) => void }) {
  const [orientations, setOrientations] = useState(() => lireOrientations(stockage));
  return (
    <div class="carte" id="param-orientation">
      <h2 class="titre-carte">Orientation par défaut des impressions et exports PDF</h2>
      {TYPES.map(({ type, titre }) => (
        <div class="ligne-visuel" key={type}>
          <strong>{titre}</strong>
          <SelecteurOrientation
            valeur={orientations[type]}
            type={type}
            prefixe={`param-orientation-${type}`}
            onChange={(o) => {
              setOrientations(changerOrientation(stockage, type, o));
              signaler(`${titre} : ${libelleOrientation(o)} par défaut.`);
            }}
          />
        </div>
      ))}
      <button
        type="button"
        class="bouton"
        data-testid="param-orientation-reinitialiser"
        onClick={() => {
          setOrientations(reinitialiserOrientations(stockage));
          signaler("Orientations recommandées rétablies.");
        }}
      >
        Rétablir les orientations recommandées
      </button>
    </div>
  );
}
