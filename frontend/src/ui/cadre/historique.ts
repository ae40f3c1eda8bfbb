import type { CleEcran } from "./registre";

export interface Emplacement {
  ecran: CleEcran;
  moduleId?: string;
}

export const HISTORIQUE_MAX = 40;

export function memeEmplacement(a: Emplacement, b: Emplacement): boolean {
  return a.ecran === b.ecran && (a.moduleId ?? "") === (b.moduleId ?? "");
}

// The place being left is remembered, unless the move stays where it is.
export function empiler(historique: Emplacement[], courant: Emplacement, cible: Emplacement): Emplacement[] {
  if (memeEmplacement(courant, cible)) return historique;
  return [...historique, courant].slice(-HISTORIQUE_MAX);
}

// Where Back leads: the last place remembered, else home; null when already home with nothing behind.
export function depiler(
  historique: Emplacement[],
  courant: Emplacement,
): { historique: Emplacement[]; precedent: Emplacement } | null {
  if (historique.length > 0)
    return { historique: historique.slice(0, -1), precedent: historique[historique.length - 1] };
  if (courant.ecran !== "accueil") return { historique, precedent: { ecran: "accueil" } };
  return null;
}
