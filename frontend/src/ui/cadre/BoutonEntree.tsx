import { Icone } from "../Icone";
import { estActive, type Entree } from "./entrees";
import type { CleEcran } from "./registre";

interface Props {
  entree: Entree;
  ecran: CleEcran;
  moduleId: string;
  choisir: (entree: Entree) => void;
  // The side bar shows a module's full name on hover; the menus already show it.
  infobulle?: boolean;
}

// One entry of a menu or of the side bar, marked when it leads to the place shown.
export function BoutonEntree({ entree, ecran, moduleId, choisir, infobulle = false }: Props) {
  const active = estActive(entree, ecran, moduleId);
  return (
    <button
      type="button"
      class={active ? "entree active" : "entree"}
      aria-current={active ? "page" : undefined}
      title={infobulle ? entree.infobulle : undefined}
      onClick={() => choisir(entree)}
    >
      <Icone nom={entree.icone} />
      <span>{entree.libelle}</span>
    </button>
  );
}
