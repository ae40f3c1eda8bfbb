// Numbers in records: how a stored value reads as a number, what a numeric input stores for
// what was typed, and how amounts are shown.
import type { Champ } from "../catalogue/catalogue";

const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

function decimalFini(texte: string): number | null {
  if (!DECIMAL.test(texte)) return null;
  const n = Number(texte);
  return Number.isFinite(n) ? n : null;
}

function nombreDe(valeur: unknown): number | null {
  if (typeof valeur === "number") return Number.isFinite(valeur) ? valeur : null;
  if (typeof valeur === "string") return decimalFini(valeur.trim());
  return null;
}

// A stored value read as a number: a finite number as is, a text holding a plain decimal number
// (surrounding spaces allowed), anything else — missing, empty, words — 0.
export function lireNombre(valeur: unknown): number {
  return nombreDe(valeur) ?? 0;
}

// A computed number as records store it: never -0, never infinite.
export function nombreStocke(n: number): number {
  return Number.isFinite(n) ? n + 0 : 0;
}

// An integral value with its sign and its digits grouped by three: "-1 234 567".
function grouper(entier: number): string {
  if (entier === 0) return "0";
  const chiffres = Math.abs(entier)
    .toFixed(0)
    .replace(/\B(?=(\d{3})+(?!\d))/g, " ");
  return entier < 0 ? "-" + chiffres : chiffres;
}

// What a numeric input stores for what the user typed: a number, or "" when nothing reads as one.
// Spaces go, the first comma becomes a point, then only digits and "-" remain — so "12,50" is 1250.
export function lireSaisieNumerique(saisie: string): number | "" {
  const garde = saisie
    .replace(/\s/g, "")
    .replace(",", ".")
    .replace(/[^0-9-]/g, "");
  const corps = garde.startsWith("-") ? garde.slice(1) : garde;
  if (corps === "" || corps.includes("-")) return "";
  const n = decimalFini(garde);
  return n === null ? "" : nombreStocke(n);
}

// What a numeric input shows without the focus: "25 000"; a non-number is shown unchanged.
export function afficherSaisieNumerique(valeur: unknown): string {
  if (typeof valeur === "string") {
    const n = decimalFini(valeur.trim());
    return n === null ? valeur : grouper(Math.trunc(n));
  }
  const n = nombreDe(valeur);
  return n === null ? "" : grouper(Math.trunc(n));
}

// "480 000 FCFA": rounded (halves upwards), digits grouped by three, then the currency code.
export function formaterMontant(valeur: unknown, devise = "FCFA"): string {
  return grouper(Math.floor(lireNombre(valeur) + 0.5)) + " " + devise;
}

const MOTS_MONTANT = ["total", "reste", "valeur", "montant", "cout", "recette"];

// Fields shown with the amount format in lists, sheets, documents and summaries.
export function estChampMontant(champ: Champ): boolean {
  if (champ.type === "montant") return true;
  return champ.type === "calcule" && MOTS_MONTANT.some((mot) => champ.cle.includes(mot));
}
