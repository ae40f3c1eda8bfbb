// The height of the rows not drawn, above or below those in view (see useLignesEnVue).
export function EspaceLignes({ hauteur, colonnes }: { hauteur: number; colonnes: number }) {
  if (hauteur <= 0) return null;
  return (
    <tr class="mod-espace-lignes" aria-hidden="true">
      <td colSpan={colonnes} style={{ height: `${hauteur}px` }} />
    </tr>
  );
}
