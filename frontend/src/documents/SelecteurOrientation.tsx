import { motOrientation, ORIENTATIONS_RECOMMANDEES, type Orientation, type TypeDocument } from "./orientation";
import "./documents.css";

interface Props {
  valeur: Orientation;
  type: TypeDocument;
  onChange: (o: Orientation) => void;
  compact?: boolean;
  prefixe: string;
}

export function SelecteurOrientation({ valeur, type, onChange, compact, prefixe }: Props) {
  return (
    <div
      class="doc-selecteur"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${prefixe}-selecteur`}
    >
      <span>Orientation :</span>
      {(["portrait", "landscape"] as const).map((o) => (
        <button
          type="button"
          role="radio"
          aria-checked={o === valeur}
          class="bouton petit"
          data-testid={`${prefixe}-${o}`}
          onClick={() => onChange(o)}
        >
          {motOrientation(o)}
        </button>
      ))}
      {!compact && <span class="mod-discret">(Recommandé : {motOrientation(ORIENTATIONS_RECOMMANDEES[type])})</span>}
    </div>
  );
}
