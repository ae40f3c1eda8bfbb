// Document requests: what a record sheet, a list statement or a blank form holds, composed from
// records and the module's definition. Pure and free of host calls, so a phone composes the same
// request the host renders.
import type { Fiche, Structure } from "../donnees/port";
import type { Champ, ModuleDefinition as Module } from "../catalogue/catalogue";
import { estChampMontant, formaterMontant, lireNombre } from "../champs/nombres";
import {
  ENTETE,
  styleCellule,
  type Densite,
  type EntreeAlignement,
  type Horizontal,
  type StyleCellule,
} from "../modules/liste/alignement";
import type { Orientation } from "./orientation";

export interface RequeteDocument {
  titre: string;
  reference?: string;
  dateDocument: string;
  structure: Structure;
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  alignements: Horizontal[];
  alignementsEntetes?: StyleCellule[];
  alignementsCellules?: StyleCellule[][];
  densiteTableau?: Densite;
  // Shares of the usable width, in per cent.
  largeursColonnes?: number[];
  signable: boolean;
  orientation: Orientation;
  // A list statement says which records it holds: the host's core composes the same request
  // from its store, so a statement of any length crosses the bridge as a list of ids.
  etat?: DemandeEtat;
}

export interface DemandeEtat {
  module: string;
  // In the order the list shows them.
  ids: string[];
  titre: string;
  orientation: Orientation;
  dateDocument: string;
  alignement: EntreeAlignement;
}

export interface Contexte {
  structure: Structure;
  orientation: Orientation;
  // "JJ/MM/AAAA", today.
  date: string;
}

export const MAX_COLONNES: Record<Orientation, number> = { portrait: 6, landscape: 9 };
export const MAX_CHAMPS_VIERGE: Record<Orientation, number> = { portrait: 5, landscape: 8 };

const devise = (structure: Structure) => (typeof structure.devise === "string" && structure.devise) || "FCFA";

const texteValeur = (v: unknown) => (v === undefined || v === null ? "" : String(v));

// The value of the first list column, else the start of the id; an empty value stays empty.
export function referenceFiche(module: Module, fiche: Fiche): string {
  const v = fiche[module.colonnes[0]];
  return v === undefined || v === null ? fiche.id.slice(0, 8) : String(v);
}

export function requeteFiche(module: Module, fiche: Fiche, c: Contexte): RequeteDocument {
  const paires = module.champs.map((champ) => {
    const v = fiche[champ.cle];
    const texte = estChampMontant(champ) ? formaterMontant(v, devise(c.structure)) : texteValeur(v).trim();
    return [champ.libelle, texte || "—"];
  });
  const paysage = c.orientation === "landscape";
  let lignes = paires;
  if (paysage) {
    const m = Math.ceil(paires.length / 2);
    lignes = paires.slice(0, m).map((paire, i) => [...paire, ...(paires[i + m] ?? ["", ""])]);
  }
  const entetes = paysage
    ? ["Rubrique", "Information", "Rubrique", "Information"]
    : ["Rubrique", "Information enregistrée"];
  return {
    titre: module.objetCentral,
    reference: referenceFiche(module, fiche) || undefined,
    dateDocument: c.date,
    structure: c.structure,
    entetes,
    lignes,
    alignements: entetes.map(() => "left"),
    largeursColonnes: paysage ? [19, 31, 19, 31] : [34, 66],
    signable: true,
    orientation: c.orientation,
  };
}

// The list's columns; in landscape the other fields follow (text areas aside), up to the maximum.
export function colonnesListe(module: Module, orientation: Orientation): string[] {
  const colonnes = [...module.colonnes];
  if (orientation === "landscape") {
    for (const champ of module.champs) {
      if (colonnes.length >= MAX_COLONNES.landscape) break;
      if (champ.type !== "textarea" && !colonnes.includes(champ.cle)) colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, MAX_COLONNES[orientation]);
}

export function requeteListe(
  module: Module,
  fiches: readonly Fiche[],
  titre: string,
  alignement: EntreeAlignement,
  c: Contexte,
): RequeteDocument {
  const champs: Champ[] = colonnesListe(module, c.orientation).map(
    (cle) => module.champs.find((ch) => ch.cle === cle) ?? { cle, libelle: cle, type: "texte" },
  );
  const montants = champs.map(estChampMontant);
  const unite = devise(c.structure);
  const alignementsEntetes = champs.map((champ) => styleCellule(alignement, champ, ENTETE));
  const requete: RequeteDocument = {
    titre,
    dateDocument: c.date,
    structure: c.structure,
    entetes: champs.map((champ) => champ.libelle),
    lignes: fiches.map((f) =>
      champs.map((champ, i) => (montants[i] ? formaterMontant(f[champ.cle], unite) : texteValeur(f[champ.cle]))),
    ),
    alignements: alignementsEntetes.map((s) => s.h),
    alignementsEntetes,
    alignementsCellules: fiches.map((f) => champs.map((champ) => styleCellule(alignement, champ, f.id))),
    densiteTableau: alignement.densiteGlobale,
    signable: true,
    orientation: c.orientation,
    etat: {
      module: module.id,
      ids: fiches.map((f) => f.id),
      titre,
      orientation: c.orientation,
      dateDocument: c.date,
      alignement,
    },
  };
  if (fiches.length === 1) {
    const reference = referenceFiche(module, fiches[0]);
    if (reference) requete.reference = reference;
  }
  if (fiches.length >= 2 && montants.some(Boolean)) {
    requete.ligneTotaux = champs.map((champ, i) => {
      if (i === 0) return `TOTAL (${fiches.length})`;
      if (!montants[i]) return "";
      return formaterMontant(
        fiches.reduce((s, f) => s + lireNombre(f[champ.cle]), 0),
        unite,
      );
    });
  }
  return requete;
}

// A paper sheet of numbered empty rows for the site, copied into the application afterwards.
export function requeteVierge(module: Module, c: Contexte): RequeteDocument {
  const champs = module.champs.filter((ch) => ch.type !== "calcule").slice(0, MAX_CHAMPS_VIERGE[c.orientation]);
  const entetes = ["Repère", ...champs.map((ch) => ch.libelle), "Reporté", "Réf. app"];
  const nombre = c.orientation === "landscape" ? 10 : 12;
  return {
    titre: `Fiche de saisie vierge — ${module.nom}`,
    dateDocument: c.date,
    structure: c.structure,
    entetes,
    lignes: Array.from({ length: nombre }, (_, i) => [String(i + 1), ...champs.map(() => ""), "[ ]", ""]),
    alignements: entetes.map(() => "left"),
    densiteTableau: "normal",
    signable: false,
    orientation: c.orientation,
  };
}

// What a PDF command of the host receives: a list statement by its records, any other document
// whole.
export function argumentsDocument(requete: RequeteDocument): { etat: DemandeEtat } | { requete: RequeteDocument } {
  return requete.etat ? { etat: requete.etat } : { requete };
}
