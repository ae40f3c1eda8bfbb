import { effacer, ecrire, lireObjetJson, type Stockage } from "../preferences/stockage";
import { PARAMETRES_DEFAUT } from "../preferences/structure";

// What the first-launch form keeps between two openings. The PIN is never part of it.
export interface BrouillonAssistant {
  etape: number;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const CLE_BROUILLON = "tavrix-assistant-draft-v1";

export const BROUILLON_INITIAL: BrouillonAssistant = {
  etape: 1,
  identifiant: "proprietaire",
  nomOrganisme: "",
  paysCode: PARAMETRES_DEFAUT.paysCode,
  villeSignature: PARAMETRES_DEFAUT.villeSignature,
  signataireNom: "",
  signataireFonction: "Le Directeur",
};

export function lireBrouillon(stockage: Stockage | null): BrouillonAssistant {
  const lu = lireObjetJson(stockage, CLE_BROUILLON);
  const resultat = { ...BROUILLON_INITIAL };
  for (const cle of Object.keys(BROUILLON_INITIAL) as (keyof BrouillonAssistant)[]) {
    const valeur = lu[cle];
    if (typeof valeur === typeof BROUILLON_INITIAL[cle]) (resultat as Record<string, unknown>)[cle] = valeur;
  }
  if (resultat.etape !== 1 && resultat.etape !== 2) resultat.etape = 1;
  return resultat;
}

export function ecrireBrouillon(stockage: Stockage | null, brouillon: BrouillonAssistant): void {
  const { etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction } = brouillon;
  ecrire(
    stockage,
    CLE_BROUILLON,
    JSON.stringify({ etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction }),
  );
}

export function effacerBrouillon(stockage: Stockage | null): void {
  effacer(stockage, CLE_BROUILLON);
}
