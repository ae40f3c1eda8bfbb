import type { Structure } from "../../donnees/port";
import { paysDe } from "./pays";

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

export const PARAMETRES_DEFAUT: Parametres = {
  nomOrganisme: "Mon Entreprise",
  niveaux: [],
  paysCode: "CG",
  devise: "FCFA",
  mentionsDroite: "République du Congo\nDevise : FCFA (XAF)",
  villeSignature: "Brazzaville",
  signataireTitre: "",
  signataireNom: "",
  signataireFonction: "Le Responsable",
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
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
