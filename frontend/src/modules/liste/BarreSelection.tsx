import type { Fiche } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import type { OutilsDocuments } from "../extensions";

interface Props {
  module: Module;
  selection: ReadonlySet<string>;
  visibles: readonly Fiche[];
  peutSupprimer: boolean;
  outils?: OutilsDocuments;
  supprimer: (ids: string[], sujet: string) => void;
}

// What can be done with the ticked rows; shown only while some are ticked.
export function BarreSelection({ module, selection, visibles, peutSupprimer, outils, supprimer }: Props) {
  if (selection.size === 0) return null;
  return (
    <div class="mod-barre-selection">
      {peutSupprimer && (
        <button
          type="button"
          class="bouton destructif"
          onClick={() => supprimer([...selection], `${selection.size} élément(s) sélectionné(s)`)}
        >
          Supprimer ({selection.size})
        </button>
      )}
      {outils?.selection?.({ module, selection: visibles.filter((f) => selection.has(f.id)) })}
    </div>
  );
}
