import type { Champ } from "../../catalogue/catalogue";
import { placeholderChamp } from "../../champs/saisie";

// Short labels, placeholders and hints of the form, derived from the full label alone so the
// same field always reads the same way on every screen and in every currency.

const CODE_DEVISE = /\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s?CFA)\s*\)/gi;
const CODE_DEVISE_SEUL = /^\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s?CFA)\s*$/i;

// Accents are optional in the patterns: each vowel class accepts its accented forms.
const REMPLACEMENTS: ReadonlyArray<[RegExp, string]> = [
  [/\([^)]*\)/g, ""],
  [/\bnum[eé]ro\s+d['’]\s*/gi, "N° "],
  [/\bnum[eé]ro\s+de\s+la\s+/gi, "N° "],
  [/\bnum[eé]ro\s+du\s+/gi, "N° "],
  [/\bnum[eé]ro\s+de\s+/gi, "N° "],
  [/\bnum[eé]ro\b\s*/gi, "N° "],
  [/\bdate\s+d['’]\s*expiration(?:\s+(?:de\s+l['’]\s*|de\s+la\s+|du\s+))?\s*/gi, "Fin "],
  [/\bdate\s+de\s+mise\s+en\s+/gi, "Date "],
  [/\bdate\s+pr[eé]vue\s+de\s+/gi, "Date "],
  [/\bmontant\s+total\b\s*/gi, "Total "],
  [/\bmontant\s+restant\s+[aà]\s+/gi, "Reste à "],
  [/\bmontant\s+(?:du|de\s+la|des)(?![\p{L}])\s*/giu, ""],
  [/\bquantit[eé]\s+totale\b\s*/gi, "Qté "],
  [/\bnombre\s+total\s+de\s+/gi, "Nb "],
  [/\bnombre\s+de\s+/gi, "Nb "],
  [/\br[eé]f[eé]rence(?:\s+(?:du\s+|de\s+la\s+|d['’]\s*))?\s*/gi, "Réf. "],
  [
    /(?<![\p{L}])(?:calcul[eé]e?|actuellement|concern[eé]e?s?|officiel(?:le)?|constat[eé]e?s?|enregistr[eé]e?s?|r[eé]capitulative|r[eé]elle\s+du)(?![\p{L}])/giu,
    "",
  ],
];

const MOTS_FINAUX_RETIRES = new Set(["de", "du", "des", "la", "le", "les", "d'", "l'", "et", "ou", "en", "à", "pour"]);

function majuscule(texte: string): string {
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}

function garderMotsEntiers(texte: string, limite: number): string {
  const mots = texte.split(" ");
  let garde = mots[0];
  for (const mot of mots.slice(1)) {
    const candidat = `${garde} ${mot}`;
    if (candidat.length > limite && garde.length >= 6) break;
    garde = candidat;
  }
  const fin = garde.lastIndexOf(" ");
  if (
    fin > 0 &&
    MOTS_FINAUX_RETIRES.has(
      garde
        .slice(fin + 1)
        .toLowerCase()
        .replace("’", "'"),
    )
  ) {
    garde = garde.slice(0, fin);
  }
  return garde;
}

// Amount fields carry the currency in their label; computed ones only when their key says so.
export function porteDevise(champ: Champ): boolean {
  if (champ.type === "montant") return true;
  if (champ.type !== "calcule") return false;
  const cle = champ.cle.toLowerCase();
  if (/moyenne|pct|pourcent/.test(cle)) return false;
  return /montant|solde|total|part_|reste|arriere|avance|cout|prix/.test(cle);
}

// The short label without the currency suffix.
export function libelleCourtSansDevise(libelle: string): string {
  let texte = libelle.replace(CODE_DEVISE, "");
  for (const [motif, remplacement] of REMPLACEMENTS) texte = texte.replace(motif, remplacement);
  texte = texte.replace(/\s+/g, " ").trim();
  if (texte.length > 24) {
    const coupe = texte.search(/[,;:]/);
    if (coupe > 0) texte = texte.slice(0, coupe).trim();
  }
  texte = majuscule(texte);
  if (texte.length > 22) texte = garderMotsEntiers(texte, 22);
  return texte;
}

export function libelleCourt(champ: Champ, devise: string): string {
  const base = libelleCourtSansDevise(champ.libelle);
  return porteDevise(champ) ? `${base} (${devise})` : base;
}

export function texteIndicatif(champ: Champ): string {
  const propre = placeholderChamp(champ);
  if (propre) return propre;
  if (champ.type === "textarea") return "Précisions ou notes (facultatif)";
  return `Saisir ${libelleCourtSansDevise(champ.libelle).toLowerCase()}`;
}

export function aide(champ: Champ): string {
  const parenthese = /\(([^)]*)\)/.exec(champ.libelle);
  if (parenthese && parenthese[1].trim() && !CODE_DEVISE_SEUL.test(parenthese[1])) {
    return majuscule(parenthese[1].trim());
  }
  switch (champ.type) {
    case "montant":
      return "Chiffres uniquement (espaces auto)";
    case "calcule":
      return "Calcul automatique en temps réel";
    case "select":
    case "statut":
      return "Choisir une option";
    case "textarea":
      return "Notes facultatives";
    default:
      return `Renseigner : ${libelleCourtSansDevise(champ.libelle).toLowerCase()}`;
  }
}

// Width of a label in em, from per-character weights close to the form's font.
export function largeurEm(texte: string): number {
  let total = 0;
  for (const c of texte) {
    if ("MW@#%".includes(c)) total += 0.92;
    else if (c !== c.toLowerCase() && c === c.toUpperCase()) total += 0.68;
    else if (c === "m" || c === "w") total += 0.78;
    else if ("il1!.,;:'’|()[]{} ".includes(c)) total += 0.32;
    else if ("frtj-/".includes(c)) total += 0.42;
    else total += 0.56;
  }
  return total;
}

export interface PresentationChamp {
  label: string;
  labelComplet: string;
  placeholder: string;
  hint: string;
  tooltip: string;
  largeurEmEstimee: number;
  compatibleDemiColonne: boolean;
}

function tientEnDemiLigne(champ: Champ, largeur: number): boolean {
  if (largeur > 8.6) return false;
  switch (champ.type) {
    case "date":
    case "montant":
    case "entier":
    case "calcule":
    case "statut":
      return true;
    case "select":
      return (champ.options ?? []).every((o) => o.length <= 20);
    case "texte":
      return champ.court === true;
    default:
      return false;
  }
}

export function presenterChamp(champ: Champ, devise: string): PresentationChamp {
  const label = libelleCourt(champ, devise);
  const hint = aide(champ);
  const largeur = largeurEm(champ.obligatoire ? `${label} *` : label);
  return {
    label,
    labelComplet: champ.libelle,
    placeholder: texteIndicatif(champ),
    hint,
    tooltip: `${champ.libelle} — ${hint}`,
    largeurEmEstimee: largeur,
    compatibleDemiColonne: tientEnDemiLigne(champ, largeur),
  };
}
