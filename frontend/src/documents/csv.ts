// CSV of a module's records: what the export writes and how an import reads a file back into
// records. Pure; the list's tools do the saving.
import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { appliquerCalcules } from "../champs/formules";
import { codeAutomatique, dateDuJour, type InstantLocal } from "../champs/nouvelle_fiche";

const BOM = "\uFEFF";
const NOMBRE = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
// Cells a spreadsheet would run as a formula.
const DEBUT_FORMULE = /^[=+\-@]/;

// A value as one CSV cell: quoted when it holds the separator, a quote or a line break; a text
// that a spreadsheet would take for a formula is kept as text by a leading apostrophe.
export function citerValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return "";
  let texte = String(valeur);
  if (typeof valeur !== "number" && DEBUT_FORMULE.test(texte) && !NOMBRE.test(texte.trim())) texte = "'" + texte;
  return /[;"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}

// Every field of the module, labels first, one CRLF-separated line per record, nothing after the last.
export function texteCsv(module: Module, fiches: readonly Fiche[]): string {
  const lignes = [module.champs.map((c) => citerValeur(c.libelle)).join(";")];
  for (const fiche of fiches) lignes.push(module.champs.map((c) => citerValeur(fiche[c.cle])).join(";"));
  return BOM + lignes.join("\r\n");
}

// "module1-13-12-2026.csv"
export function nomFichierCsv(module: Module, instant: InstantLocal): string {
  return `${module.id}-${dateDuJour(instant).replace(/\//g, "-")}.csv`;
}

// One line cut into trimmed cells; a quoted stretch keeps separators, and "" inside it is one quote.
export function decouperLigne(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let cellule = "";
  let guillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i];
    if (guillemets) {
      if (c === '"' && ligne[i + 1] === '"') {
        cellule += '"';
        i++;
      } else if (c === '"') guillemets = false;
      else cellule += c;
    } else if (c === '"') guillemets = true;
    else if (c === separateur) {
      cellules.push(cellule.trim());
      cellule = "";
    } else cellule += c;
  }
  cellules.push(cellule.trim());
  return cellules;
}

const TYPES_NUMERIQUES: readonly string[] = ["entier", "decimal", "montant"];

// "1 250,50" → 1250.5; anything that does not read as a number, the empty cell included, → 0.
export function lireNombreCsv(cellule: string): number {
  const n = Number(cellule.replace(/\s/g, "").replace(",", "."));
  return Number.isFinite(n) ? n : 0;
}

// The apostrophe the export put before a formula-like text goes again.
const texteCellule = (cellule: string) => (/^'[=+\-@]/.test(cellule) ? cellule.slice(1) : cellule);

export type LectureCsv = { ok: true; lignes: Record<string, unknown>[] } | { ok: false; message: string };

export const MESSAGE_CSV_VIDE = "Le fichier CSV ne contient aucune donnée à importer.";

// The file's data lines as the values of new records, before the automatic values are filled
// (those need the instant of each save). Columns are matched by key or label, case ignored;
// a column that matches no field is dropped.
export function lireCsv(module: Module, texte: string): LectureCsv {
  const lignes = texte
    .replace(/^\uFEFF/, "")
    .split(/\r?\n/)
    .filter((l) => l.trim() !== "");
  if (lignes.length < 2) return { ok: false, message: MESSAGE_CSV_VIDE };
  const separateur = lignes[0].includes(";") ? ";" : ",";
  const colonnes = decouperLigne(lignes[0], separateur).map((entete) => {
    const bas = entete.toLowerCase();
    return module.champs.find((c) => c.cle.toLowerCase() === bas || c.libelle.toLowerCase() === bas);
  });
  const valeurs = lignes.slice(1).map((ligne) => {
    const cellules = decouperLigne(ligne, separateur);
    const fiche: Record<string, unknown> = { est_exemple: false };
    colonnes.forEach((champ, i) => {
      if (!champ || i >= cellules.length) return;
      fiche[champ.cle] = TYPES_NUMERIQUES.includes(champ.type) ? lireNombreCsv(cellules[i]) : texteCellule(cellules[i]);
    });
    return fiche;
  });
  return { ok: true, lignes: valeurs };
}

// Computed fields from the line's own values, then the automatic values of the empty fields.
export function completerFiche(
  module: Module,
  valeurs: Record<string, unknown>,
  instant: InstantLocal,
): Record<string, unknown> {
  const fiche = appliquerCalcules(module, valeurs);
  for (const champ of module.champs) {
    if (champ.calcule || !champ.auto) continue;
    const v = fiche[champ.cle];
    if (v !== undefined && v !== null && v !== "") continue;
    fiche[champ.cle] = "code" in champ.auto ? codeAutomatique(champ.auto.code, instant) : dateDuJour(instant);
  }
  return fiche;
}
