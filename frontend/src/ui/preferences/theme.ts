import { ecrire, lire, type Stockage } from "./stockage";

export type Theme = "clair" | "sombre";

export const CLE_THEME = "tavrix-theme";
export const cleThemeCompte = (compteId: string) => `${CLE_THEME}-${compteId}`;

export function lireTheme(stockage: Stockage | null, cle = CLE_THEME): Theme {
  return lire(stockage, cle) === "sombre" ? "sombre" : "clair";
}

export function appliquerTheme(racine: HTMLElement, stockage: Stockage | null, theme: Theme, compteId?: string): void {
  racine.setAttribute("data-theme", theme);
  ecrire(stockage, CLE_THEME, theme);
  if (compteId) ecrire(stockage, cleThemeCompte(compteId), theme);
}

// The theme in use is written under the unlocking account's key before that key is read back,
// so the device keeps the look it had whoever unlocks it.
export function themePourCompte(stockage: Stockage | null, enCours: Theme, compteId: string): Theme {
  ecrire(stockage, cleThemeCompte(compteId), enCours);
  return lireTheme(stockage, cleThemeCompte(compteId));
}
