// CSV of a module's records: what the export writes and how an import reads a file back into
// records. Pure; the list's tools do the saving.
import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { appliquerCalcules } from "../champs/formules";
import { codeAutomatique, dateDuJour, type InstantLocal } from "../champs/nouvelle_fiche";

const BOM = "\uFEFF";
const NOMBRE = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
// Cells a spreadsheet would run as a formula, and those that begin with apostrophes before
// such a character: the export adds one apostrophe to both, the import removes exactly one, so
// a person's own leading apostrophe comes back too.
const A_PROTEGER = /^'*[=+\-@\t\r]/;
const PROTEGEE = /^'+[=+\-@\t\r]/;
// The blanks a cell is trimmed of, outside its quotes; the same set as the core's.
const BLANC = /[ \t\n\r\f\v]/;
const BLANCS_EXTREMES = /^[ \t\n\r\f\v]+|[ \t\n\r\f\v]+$/;

// A value as one CSV cell: quoted when it holds the separator, a quote, a line break or blanks at
// an end (an import keeps quoted blanks); a text that a spreadsheet would take for a formula is
// kept as text by a leading apostrophe.
export function citerValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return "";
  let texte = String(valeur);
  if (typeof valeur !== "number" && A_PROTEGER.test(texte) && !NOMBRE.test(texte.trim())) texte = "'" + texte;
  return /[;"\r\n]/.test(texte) || BLANCS_EXTREMES.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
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

// The records of a CSV text (RFC 4180): a quoted stretch keeps separators and line breaks, "" in
// it is one quote; records end at LF or CR LF outside quotes; cells are trimmed of the blanks
// outside their quotes. A record that is only blanks is dropped.
export function lireEnregistrements(texte: string, separateur: string): string[][] {
  const enregistrements: string[][] = [];
  let cellules: string[] = [];
  let cellule = "";
  // Length of the cell up to the end of its last quoted stretch: blanks before it stay.
  let protege = 0;
  let guillemets = false;
  let vide = true;
  const fermerCellule = () => {
    let fin = cellule.length;
    while (fin > protege && BLANC.test(cellule[fin - 1])) fin--;
    cellules.push(cellule.slice(0, fin));
    cellule = "";
    protege = 0;
  };
  const fermerEnregistrement = () => {
    fermerCellule();
    if (!vide) enregistrements.push(cellules);
    cellules = [];
    vide = true;
  };
  for (let i = 0; i < texte.length; i++) {
    const c = texte[i];
    if (guillemets) {
      if (c === '"' && texte[i + 1] === '"') {
        cellule += '"';
        i++;
      } else if (c === '"') {
        guillemets = false;
        protege = cellule.length;
      } else cellule += c;
    } else if (c === '"') {
      guillemets = true;
      vide = false;
    } else if (c === separateur) {
      fermerCellule();
      vide = false;
    } else if (c === "\n") fermerEnregistrement();
    else if (c === "\r" && texte[i + 1] === "\n") {
      fermerEnregistrement();
      i++;
    } else if (BLANC.test(c) && cellule.length === protege && protege === 0) {
      /* a blank before the cell's text */
    } else {
      cellule += c;
      vide = false;
    }
  }
  fermerEnregistrement();
  return enregistrements;
}

const TYPES_NUMERIQUES: readonly string[] = ["entier", "decimal", "montant"];

// "1 250,50" → 1250.5; anything that does not read as a decimal number, the empty cell included, → 0.
export function lireNombreCsv(cellule: string): number {
  const texte = cellule.replace(/[\s\u00a0\u202f]/g, "").replace(",", ".");
  return NOMBRE.test(texte) && Number.isFinite(Number(texte)) ? Number(texte) : 0;
}

// The apostrophe the export put before a formula-like text goes again, and only that one.
const texteCellule = (cellule: string) => (PROTEGEE.test(cellule) ? cellule.slice(1) : cellule);

export type LectureCsv = { ok: true; lignes: Record<string, unknown>[] } | { ok: false; message: string };

export const MESSAGE_CSV_VIDE = "Le fichier CSV ne contient aucune donnée à importer.";

export const messageEntetesInconnus = (module: Module) =>
  `Aucune colonne de ce fichier CSV ne correspond à un champ du module : les en-têtes attendus sont ${module.champs
    .map((c) => `« ${c.libelle} »`)
    .join(", ")} (ou les clés des champs).`;

// The file's data records as the values of new records, before the automatic values are filled
// (those need the instant of each save). Columns are matched by key or label, case ignored;
// a column that matches no field is dropped, and a file where none matches is refused.
export function lireCsv(module: Module, texte: string): LectureCsv {
  const sansBom = texte.startsWith(BOM) ? texte.slice(1) : texte;
  const premiereLigne = sansBom.split("\n", 1)[0];
  const separateur = premiereLigne.includes(";") ? ";" : ",";
  const enregistrements = lireEnregistrements(sansBom, separateur);
  if (enregistrements.length < 2) return { ok: false, message: MESSAGE_CSV_VIDE };
  const colonnes = enregistrements[0].map((entete) => {
    const bas = entete.toLowerCase();
    return module.champs.find((c) => c.cle.toLowerCase() === bas || c.libelle.toLowerCase() === bas);
  });
  if (colonnes.every((c) => !c)) return { ok: false, message: messageEntetesInconnus(module) };
  const valeurs = enregistrements.slice(1).map((cellules) => {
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
