import { BoutonEntree } from "./BoutonEntree";
import type { Entree } from "./entrees";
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
        <BoutonEntree key={e.libelle} entree={e} ecran={ecran} moduleId={moduleId} choisir={choisir} infobulle />
      ))}
    </nav>
  );
}
