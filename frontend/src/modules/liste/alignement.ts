import type { Champ } from "../../catalogue/catalogue";
import { ecrire, lireObjetJson, type Stockage } from "../../ui/preferences/stockage";

// Per-module table alignment chosen by the user, kept on this device across sessions.

export const CLE_ALIGNEMENT = "tavrix-table-align-v1";
export const ENTETE = "__header__";

export type Horizontal = "left" | "center" | "right";
export type Vertical = "top" | "middle" | "bottom";
export type Densite = "compact" | "normal" | "confort";

export interface ReglageCellule {
  h?: Horizontal;
  v?: Vertical;
  pad?: Densite;
}

export interface EntreeAlignement {
  densiteGlobale: Densite;
  colonnes: Record<string, ReglageCellule>;
  cellules: Record<string, ReglageCellule>;
}

export const ESPACEMENTS: Record<Densite, string> = { compact: "6px 9px", normal: "10px 12px", confort: "14px 16px" };

const HORIZONTAUX: readonly string[] = ["left", "center", "right"];
const VERTICAUX: readonly string[] = ["top", "middle", "bottom"];
const DENSITES: readonly string[] = ["compact", "normal", "confort"];

export function entreeVide(): EntreeAlignement {
  return { densiteGlobale: "normal", colonnes: {}, cellules: {} };
}

function lireReglage(brut: unknown): ReglageCellule | null {
  if (!brut || typeof brut !== "object") return null;
  const o = brut as Record<string, unknown>;
  const r: ReglageCellule = {};
  if (typeof o.h === "string" && HORIZONTAUX.includes(o.h)) r.h = o.h as Horizontal;
  if (typeof o.v === "string" && VERTICAUX.includes(o.v)) r.v = o.v as Vertical;
  if (typeof o.pad === "string" && DENSITES.includes(o.pad)) r.pad = o.pad as Densite;
  return Object.keys(r).length ? r : null;
}

function lireReglages(brut: unknown): Record<string, ReglageCellule> {
  const resultat: Record<string, ReglageCellule> = {};
  if (!brut || typeof brut !== "object") return resultat;
  for (const [cle, valeur] of Object.entries(brut)) {
    const r = lireReglage(valeur);
    if (r) resultat[cle] = r;
  }
  return resultat;
}

// Whatever is stored is read item by item: a damaged item is dropped, the rest kept.
export function lireEntree(tout: unknown, moduleId: string): EntreeAlignement {
  const brut = tout && typeof tout === "object" ? (tout as Record<string, unknown>)[moduleId] : undefined;
  if (!brut || typeof brut !== "object") return entreeVide();
  const o = brut as Record<string, unknown>;
  return {
    densiteGlobale:
      typeof o.densiteGlobale === "string" && DENSITES.includes(o.densiteGlobale)
        ? (o.densiteGlobale as Densite)
        : "normal",
    colonnes: lireReglages(o.colonnes),
    cellules: lireReglages(o.cellules),
  };
}

export function chargerAlignement(stockage: Stockage | null, moduleId: string): EntreeAlignement {
  return lireEntree(lireObjetJson(stockage, CLE_ALIGNEMENT), moduleId);
}

// A full or refused storage only loses the preference.
export function enregistrerAlignement(stockage: Stockage | null, moduleId: string, entree: EntreeAlignement): void {
  const tout = lireObjetJson(stockage, CLE_ALIGNEMENT);
  tout[moduleId] = entree;
  ecrire(stockage, CLE_ALIGNEMENT, JSON.stringify(tout));
}

export function nombrePersonnalisations(entree: EntreeAlignement): number {
  return (
    Object.keys(entree.cellules).length +
    Object.keys(entree.colonnes).length +
    (entree.densiteGlobale !== "normal" ? 1 : 0)
  );
}

export const cleCellule = (idFiche: string, colonne: string) => `${idFiche}::${colonne}`;

const MOTS_CALCUL_DROITE =
  /total|reste|valeur|montant|cout|recette|solde|net|brut|prix|part|ecart|arriere|avance|moyenne|note|taux|qte|quantite|nb|nombre/;
const MOTS_TEXTE_DROITE =
  /montant|prix|total|reste|solde|tarif|cout|recette|salaire|frais|ecolage|acompte|versement|qte|quantite|moyenne/;

export function horizontalParDefaut(champ: Champ): Horizontal {
  const cle = champ.cle.toLowerCase();
  if (champ.type === "montant" || champ.type === "entier") return "right";
  if (champ.type === "calcule" && MOTS_CALCUL_DROITE.test(cle)) return "right";
  if (champ.type === "texte" && MOTS_TEXTE_DROITE.test(cle)) return "right";
  if (champ.type === "date" || champ.type === "statut") return "center";
  if (
    /^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant)/.test(cle) ||
    /^id(_|$)/.test(cle)
  )
    return "center";
  if (/date|statut|etat/.test(cle)) return "center";
  return "left";
}

export interface StyleCellule {
  h: Horizontal;
  v: Vertical;
  pad: Densite;
}

// The cell's own setting, else its column's, else the default for its field.
export function styleCellule(entree: EntreeAlignement, champ: Champ, idLigne: string): StyleCellule {
  const propre = entree.cellules[cleCellule(idLigne, champ.cle)] ?? {};
  const colonne = entree.colonnes[champ.cle] ?? {};
  return {
    h: propre.h ?? colonne.h ?? horizontalParDefaut(champ),
    v: propre.v ?? colonne.v ?? "middle",
    pad: propre.pad ?? colonne.pad ?? entree.densiteGlobale,
  };
}

export type Portee = "cellule" | "colonne";

// One change from the toolbar, applied to the chosen cell or its whole column.
export function appliquerReglage(
  entree: EntreeAlignement,
  cible: { idLigne: string; colonne: string } | null,
  portee: Portee,
  reglage: ReglageCellule,
): EntreeAlignement {
  if (!cible) return reglage.pad ? { ...entree, densiteGlobale: reglage.pad } : entree;
  if (portee === "colonne") {
    return {
      ...entree,
      colonnes: { ...entree.colonnes, [cible.colonne]: { ...entree.colonnes[cible.colonne], ...reglage } },
    };
  }
  const cle = cleCellule(cible.idLigne, cible.colonne);
  return { ...entree, cellules: { ...entree.cellules, [cle]: { ...entree.cellules[cle], ...reglage } } };
}

// What the toolbar shows as chosen: the look of the chosen cell, or of its column when the change
// would go to the column (a cell's own setting does not speak for its column); the density in
// use when no cell is chosen.
export function reglageActif(
  entree: EntreeAlignement,
  champ: Champ | undefined,
  cible: { idLigne: string } | null,
  portee: Portee,
): ReglageCellule {
  if (!champ || !cible) return { pad: entree.densiteGlobale };
  return styleCellule(portee === "colonne" ? { ...entree, cellules: {} } : entree, champ, cible.idLigne);
}
