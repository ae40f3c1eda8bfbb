import type { Fiche } from "../../donnees/port";

// Selection cells shared by the wide and the phone tables, so both select alike.

export function CaseToutSelectionner({ coche, onBasculer }: { coche: boolean; onBasculer: () => void }) {
  return (
    <th class="mod-case">
      <input
        type="checkbox"
        aria-label="Tout sélectionner"
        title="Tout sélectionner"
        checked={coche}
        onChange={onBasculer}
      />
    </th>
  );
}

// The row's own box; its change bubbles to the table body, which knows the row by `data-id`.
export function CaseLigne({ fiche, reference, coche }: { fiche: Fiche; reference: string; coche: boolean }) {
  return (
    <td class="mod-case">
      <input
        type="checkbox"
        aria-label={`Sélectionner ${String(fiche[reference] ?? "") || fiche.id}`}
        checked={coche}
      />
    </td>
  );
}
