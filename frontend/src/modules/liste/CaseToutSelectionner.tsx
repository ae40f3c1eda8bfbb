// The header cell that selects every visible row, shared by the wide and the phone tables.
export function CaseToutSelectionner({ coche, onBasculer }: { coche: boolean; onBasculer: () => void }) {
  return (
    <th class="mod-case">
      <input type="checkbox" aria-label="Tout sélectionner" title="Tout sélectionner" checked={coche} onChange={onBasculer} />
    </th>
  );
}
