import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import type { CriteresListe } from "./memoire";
import { TOUS } from "./visibles";

interface Props {
  module: Module;
  criteres: CriteresListe;
  changerCriteres: (changement: Partial<CriteresListe>) => void;
  peutEcrire: boolean;
  nouveau: () => void;
}

export function BarreRecherche({ module, criteres, changerCriteres, peutEcrire, nouveau }: Props) {
  return (
    <div class="mod-recherche">
      <input
        type="search"
        class="mod-saisie"
        placeholder="Rechercher…"
        aria-label="Rechercher"
        value={criteres.recherche}
        onInput={(e) => changerCriteres({ recherche: e.currentTarget.value })}
      />
      <select
        class="mod-saisie"
        aria-label="Filtrer par statut"
        value={criteres.filtre}
        onChange={(e) => changerCriteres({ filtre: e.currentTarget.value })}
      >
        <option value={TOUS}>Tous</option>
        {(module.champs.find((c) => c.type === "statut")?.options ?? []).map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
      </select>
      {peutEcrire && (
        <button type="button" class="bouton primaire mod-plus" aria-label="Nouveau" title="Nouveau" onClick={nouveau}>
          +
        </button>
      )}
    </div>
  );
}
