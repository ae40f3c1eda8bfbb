import { Icone } from "../Icone";
import { estActive, type Entree } from "./entrees";
import type { CleEcran } from "./registre";

interface Props {
  large: boolean;
  entrees: Entree[];
  ecran: CleEcran;
  moduleId: string;
  choisir: (entree: Entree) => void;
}

export function BarreLaterale({ large, entrees, ecran, moduleId, choisir }: Props) {
  return (
    <nav class={large ? "barre-laterale large" : "barre-laterale etroite"} aria-label="Navigation principale">
      {entrees.map((e) => (
        <button
          type="button"
          key={e.libelle}
          class={estActive(e, ecran, moduleId) ? "entree active" : "entree"}
          aria-current={estActive(e, ecran, moduleId) ? "page" : undefined}
          title={e.infobulle}
          onClick={() => choisir(e)}
        >
          <Icone nom={e.icone} />
          <span>{e.libelle}</span>
        </button>
      ))}
    </nav>
  );
}
