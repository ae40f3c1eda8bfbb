import { useMemo } from "preact/hooks";
import type { Fiche } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { indicateursAffiches } from "./affichage";

// The module's figures over the records searched and filtered: their order does not matter, so
// sorting does not recompute them.
export function Indicateurs(props: { module: Module; filtrees: readonly Fiche[]; devise: string }) {
  const { module, filtrees, devise } = props;
  const indicateurs = useMemo(() => indicateursAffiches(module, filtrees, devise), [module, filtrees, devise]);
  return (
    <div class="mod-indicateurs">
      {indicateurs.map((ind) => (
        <div class="mod-carte" key={ind.libelle}>
          <span class="mod-carte-libelle">{ind.libelle}</span>
          <strong class="mod-carte-valeur">{ind.valeur}</strong>
        </div>
      ))}
    </div>
  );
}
