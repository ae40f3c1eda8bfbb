import { ecrire, lireJson, type Stockage } from "./stockage";

// Size of form fields, one set for phone windows and one for the others.
export interface AffichageFormulaires {
  hauteurChampPx: number;
  espacementLibellePx: number;
}

interface Enregistre extends AffichageFormulaires {
  personnaliseParUtilisateur: boolean;
  versionSchema: 2;
}

export const BORNES_HAUTEUR = { min: 40, max: 56 } as const;
export const BORNES_ECART = { min: 2, max: 16 } as const;

export function defautsAffichage(telephone: boolean): AffichageFormulaires {
  return telephone ? { hauteurChampPx: 40, espacementLibellePx: 2 } : { hauteurChampPx: 44, espacementLibellePx: 8 };
}

export function cleAffichage(telephone: boolean, compteId?: string): string {
  const base = telephone ? "tavrix-form-affichage-android" : "tavrix-form-affichage";
  return compteId ? `${base}-${compteId}` : base;
}

function borne(valeur: unknown, defaut: number, bornes: { min: number; max: number }): number {
  const n = typeof valeur === "number" ? valeur : Number.NaN;
  if (!Number.isFinite(n) || n === 0) return defaut;
  return Math.min(bornes.max, Math.max(bornes.min, n));
}

function objet(valeur: unknown): Record<string, unknown> | null {
  return valeur !== null && typeof valeur === "object" && !Array.isArray(valeur)
    ? (valeur as Record<string, unknown>)
    : null;
}

function stocke(stockage: Stockage | null, telephone: boolean, compteId?: string): Record<string, unknown> | null {
  return (
    (compteId ? objet(lireJson(stockage, cleAffichage(telephone, compteId))) : null) ??
    objet(lireJson(stockage, cleAffichage(telephone)))
  );
}

function ecrireLesDeux(
  stockage: Stockage | null,
  telephone: boolean,
  compteId: string | undefined,
  valeur: Enregistre,
) {
  const texte = JSON.stringify(valeur);
  ecrire(stockage, cleAffichage(telephone), texte);
  if (compteId) ecrire(stockage, cleAffichage(telephone, compteId), texte);
}

export function lireAffichage(stockage: Stockage | null, telephone: boolean, compteId?: string): AffichageFormulaires {
  const defaut = defautsAffichage(telephone);
  const brut = stocke(stockage, telephone, compteId);
  const lu = {
    hauteurChampPx: borne(brut?.hauteurChampPx, defaut.hauteurChampPx, BORNES_HAUTEUR),
    espacementLibellePx: borne(brut?.espacementLibellePx, defaut.espacementLibellePx, BORNES_ECART),
  };
  // Desktop defaults carried over to a phone are replaced by the compact phone set,
  // unless the person chose them on purpose.
  if (
    telephone &&
    lu.hauteurChampPx === 44 &&
    lu.espacementLibellePx === 8 &&
    brut?.personnaliseParUtilisateur !== true
  ) {
    ecrireLesDeux(stockage, telephone, compteId, { ...defaut, personnaliseParUtilisateur: false, versionSchema: 2 });
    return defaut;
  }
  return lu;
}

export function ecrireAffichage(
  stockage: Stockage | null,
  telephone: boolean,
  compteId: string | undefined,
  valeurs: AffichageFormulaires,
): AffichageFormulaires {
  const defaut = defautsAffichage(telephone);
  const bornees = {
    hauteurChampPx: borne(valeurs.hauteurChampPx, defaut.hauteurChampPx, BORNES_HAUTEUR),
    espacementLibellePx: borne(valeurs.espacementLibellePx, defaut.espacementLibellePx, BORNES_ECART),
  };
  const avant = stocke(stockage, telephone, compteId);
  ecrireLesDeux(stockage, telephone, compteId, {
    ...bornees,
    personnaliseParUtilisateur: avant?.personnaliseParUtilisateur === true,
    versionSchema: 2,
  });
  return bornees;
}

export function appliquerAffichage(racine: HTMLElement, valeurs: AffichageFormulaires): void {
  racine.style.setProperty("--tavrix-field-height", `${valeurs.hauteurChampPx}px`);
  racine.style.setProperty("--tavrix-label-gap", `${valeurs.espacementLibellePx}px`);
}
