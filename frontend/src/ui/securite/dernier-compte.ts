import type { CompteVerrouillage } from "../../donnees/port";
import { ecrire, lire, type Stockage } from "../preferences/stockage";

// The account that unlocked last on this device is the one the lock screen offers: most often
// the person who locked it comes back.
const CLE_DERNIER_COMPTE = "tavrix-dernier-compte";

export function retenirDernierCompte(stockage: Stockage | null, identifiant: string): void {
  ecrire(stockage, CLE_DERNIER_COMPTE, identifiant);
}

export function comptePreselectionne(comptes: readonly CompteVerrouillage[], stockage: Stockage | null): string {
  const dernier = lire(stockage, CLE_DERNIER_COMPTE);
  const actifs = comptes.filter((c) => c.actif);
  return (actifs.find((c) => c.identifiant === dernier) ?? actifs[0] ?? comptes[0])?.identifiant ?? "";
}
