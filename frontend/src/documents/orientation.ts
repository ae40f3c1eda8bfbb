// The orientation each kind of document was last given on this device.
import { effacer, ecrire, lireJson, type Stockage } from "../ui/preferences/stockage";

export type Orientation = "portrait" | "landscape";
export type TypeDocument = "fiche" | "liste" | "vierge" | "contrat";

export const CLE_ORIENTATION = "tavrix-doc-orientation-v1";

export type PreferencesOrientation = Record<TypeDocument | "derniere", Orientation>;

export const ORIENTATIONS_RECOMMANDEES: Readonly<PreferencesOrientation> = {
  fiche: "portrait",
  liste: "landscape",
  vierge: "landscape",
  contrat: "portrait",
  derniere: "portrait",
};

const estOrientation = (v: unknown): v is Orientation => v === "portrait" || v === "landscape";

// Each kind on its own: a damaged entry takes its default, the others keep what is stored.
export function lireOrientations(stockage: Stockage | null): PreferencesOrientation {
  const brut = lireJson(stockage, CLE_ORIENTATION);
  const stocke = brut && typeof brut === "object" ? (brut as Record<string, unknown>) : {};
  const resultat = { ...ORIENTATIONS_RECOMMANDEES };
  for (const cle of Object.keys(resultat) as (keyof PreferencesOrientation)[]) {
    const v = stocke[cle];
    if (estOrientation(v)) resultat[cle] = v;
  }
  return resultat;
}

export function changerOrientation(
  stockage: Stockage | null,
  type: TypeDocument,
  orientation: Orientation,
): PreferencesOrientation {
  const suivant = { ...lireOrientations(stockage), [type]: orientation, derniere: orientation };
  ecrire(stockage, CLE_ORIENTATION, JSON.stringify(suivant));
  return suivant;
}

export function reinitialiserOrientations(stockage: Stockage | null): PreferencesOrientation {
  effacer(stockage, CLE_ORIENTATION);
  return { ...ORIENTATIONS_RECOMMANDEES };
}

export const libelleOrientation = (o: Orientation) =>
  o === "landscape" ? "Paysage (A4 horizontal)" : "Portrait (A4 vertical)";
export const motOrientation = (o: Orientation) => (o === "landscape" ? "Paysage" : "Portrait");
export const formatA4 = (o: Orientation) => (o === "landscape" ? "A4 Paysage" : "A4 Portrait");
