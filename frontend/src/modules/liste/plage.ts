// Which rows of a long list to draw: those crossing the view, and a margin on each side so
// that a short scroll or the next Tab finds its row already there.
export const MARGE_LIGNES = 8;

export interface PlageLignes {
  debut: number;
  // Past the end: the caller keeps to the rows there are.
  fin: number;
}

// `haut`, `bas`: the view's edges measured from the top of the first row, in pixels.
export function plageEnVue(vue: { hauteurLigne: number; haut: number; bas: number }): PlageLignes {
  const debut = Math.max(0, Math.floor(vue.haut / vue.hauteurLigne) - MARGE_LIGNES);
  const fin = Math.max(debut, Math.ceil(vue.bas / vue.hauteurLigne) + MARGE_LIGNES);
  return { debut, fin };
}

// The keyboard moves faster than the view scrolls: a focused row keeps a margin of rows drawn on
// each side, so that the next Tab (or Shift+Tab) lands on a row and not past the table.
export function plageAutour(plage: PlageLignes, index: number): PlageLignes {
  const debut = Math.min(plage.debut, Math.max(0, index - MARGE_LIGNES));
  const fin = Math.max(plage.fin, index + MARGE_LIGNES + 1);
  return debut === plage.debut && fin === plage.fin ? plage : { debut, fin };
}
