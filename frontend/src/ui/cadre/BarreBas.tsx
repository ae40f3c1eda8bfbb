import type { ModuleDefinition } from "../../catalogue/catalogue";
import { Icone } from "../Icone";

interface Props {
  modules: readonly ModuleDefinition[];
  moduleCourant: string | null;
  plusOuvert: boolean;
  allerModule: (id: string) => void;
  basculerPlus: () => void;
}

export function BarreBas({ modules, moduleCourant, plusOuvert, allerModule, basculerPlus }: Props) {
  return (
    <nav class="barre-bas" aria-label="Navigation mobile">
      {modules.slice(0, 3).map((m) => (
        <button
          type="button"
          key={m.id}
          class={m.id === moduleCourant ? "active" : ""}
          title={m.nom}
          onClick={() => allerModule(m.id)}
        >
          <Icone nom={m.icone} />
          <span>{m.nomCourt}</span>
        </button>
      ))}
      <button type="button" class={plusOuvert ? "active" : ""} aria-expanded={plusOuvert} onClick={basculerPlus}>
        <Icone nom="bouton-plus" />
        <span>Plus</span>
      </button>
    </nav>
  );
}
