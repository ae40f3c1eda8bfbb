import type { Structure } from "../../donnees/port";
import defauts from "../../../../catalogue/structure_defaut.json";
import { mentionsPays, paysDe } from "./pays";

// The settings object as the screens use it, each key over its default.
export interface Parametres extends Record<string, unknown> {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

// The defaults the core lays under the stored settings too, with the currency and mentions of
// their country.
export const PARAMETRES_DEFAUT: Parametres = {
  ...defauts,
  devise: paysDe(defauts.paysCode).deviseAffichee,
  mentionsDroite: mentionsPays(paysDe(defauts.paysCode)),
};

export function parametresDepuis(brut: Structure | null | undefined): Parametres {
  const resultat: Parametres = { ...PARAMETRES_DEFAUT };
  const cible = resultat as unknown as Record<string, unknown>;
  for (const [cle, valeur] of Object.entries(brut ?? {})) {
    const defaut = cible[cle];
    // Keys this screen does not edit travel unchanged, so a save never drops them.
    if (defaut === undefined || typeof valeur === typeof defaut) cible[cle] = valeur;
  }
  return resultat;
}

export const nomPays = (p: Parametres) => paysDe(p.paysCode).nom;
