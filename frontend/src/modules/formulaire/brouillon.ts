import { effacer, ecrire, type Stockage } from "../../ui/preferences/stockage";

// A new record's entry kept on this device until it is saved, one per module and mode; read back
// with lireObjetJson.
export const cleBrouillon = (moduleId: string, formation: boolean) =>
  `tavrix-draft-${moduleId}-${formation ? "form" : "op"}`;

// The entry is a convenience: a refused write loses nothing saved.
export function ecrireBrouillon(stockage: Stockage | null, cle: string, valeurs: Record<string, unknown> | null): void {
  if (valeurs) ecrire(stockage, cle, JSON.stringify(valeurs));
  else effacer(stockage, cle);
}
