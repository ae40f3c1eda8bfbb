// How the A4 viewer cuts its own drawn sheet into pages and sizes it on screen.
import type { Orientation } from "./orientation";

export const TAILLE_FEUILLE: Record<Orientation, { largeur: number; hauteur: number }> = {
  portrait: { largeur: 794, hauteur: 1123 },
  landscape: { largeur: 1123, hauteur: 794 },
};

export const LIGNES_PAR_PAGE: Record<Orientation, number> = { portrait: 16, landscape: 10 };

// Row slices of 16 (portrait) or 10 (landscape); one empty page when there are no rows.
export function decouperPages<T>(lignes: readonly T[], orientation: Orientation): T[][] {
  const n = LIGNES_PAR_PAGE[orientation];
  const pages: T[][] = [];
  for (let i = 0; i < lignes.length; i += n) pages.push(lignes.slice(i, i + n));
  return pages.length ? pages : [[]];
}

export type ModeZoom = "width" | "page" | "manual";

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
const borner = (z: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));

// "−" and "+": 0.12 a step, within 20 % and 200 %, to three decimals.
export const zoomPas = (zoom: number, sens: 1 | -1) => Math.round(borner(zoom + sens * 0.12) * 1000) / 1000;

// The fitted zoom for the stage's inner size; null in manual mode.
export function zoomAjuste(
  mode: ModeZoom,
  scene: { largeur: number; hauteur: number },
  feuille: { largeur: number; hauteur: number },
): number | null {
  if (mode === "manual") return null;
  const largeur = Math.max(240, scene.largeur - 20);
  const hauteur = Math.max(240, scene.hauteur - 20);
  let z = Math.min(1, largeur / feuille.largeur);
  if (mode === "page") z = Math.min(z, hauteur / feuille.hauteur);
  return borner(Math.round(z * 10000) / 10000);
}
