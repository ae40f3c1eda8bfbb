import type { EtatApplication } from "../../donnees/port";

export type Vue = "chargement" | "premier-lancement" | "verrouillage" | "cadre";

// What the page shows, in order of precedence: nothing is reachable before its door.
export function vueAAfficher(etat: EtatApplication | null): Vue {
  if (!etat) return "chargement";
  if (!etat.initialise) return "premier-lancement";
  if (!etat.compte) return "verrouillage";
  return "cadre";
}

export const RAISON_DEMARRAGE = "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.";
export const RAISON_MANUELLE = "Session verrouillée manuellement.";
