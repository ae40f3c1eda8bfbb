// Calendar dates "JJ/MM/AAAA": full validation, the typing mask and the checks of a date input.

export type ValidationDate = { ok: true; iso: string } | { ok: false; message: string };

const MESSAGE_FORMAT = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const MESSAGE_MOIS = "Le mois doit être compris entre 01 et 12.";
const MESSAGE_JOUR = "Le jour doit être compris entre 01 et 31.";
const MESSAGE_OBLIGATOIRE = "La date est obligatoire (format JJ/MM/AAAA).";

function joursDansLeMois(mois: number, annee: number): number {
  const bissextile = (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
  return mois === 2 ? (bissextile ? 29 : 28) : [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

// Full check (on the trimmed text). A valid date also gives its "AAAA-MM-JJ" form.
export function validerDate(texte: string): ValidationDate {
  const t = texte.trim();
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(t);
  if (!m) return { ok: false, message: MESSAGE_FORMAT };
  const [jour, mois, annee] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (mois < 1 || mois > 12) return { ok: false, message: MESSAGE_MOIS };
  if (annee < 1900 || annee > 2100) return { ok: false, message: "L'année doit être comprise entre 1900 et 2100." };
  if (jour < 1 || jour > joursDansLeMois(mois, annee)) {
    return { ok: false, message: "La date " + t + " n'existe pas dans le calendrier." };
  }
  return { ok: true, iso: `${m[3]}-${m[2]}-${m[1]}` };
}

// Typing mask: a pasted "AAAA-MM-JJ…" becomes "JJ/MM/AAAA"; otherwise the first 8 digits with
// "/" after the day and the month ("1205" shows "12/05").
export function masquerDate(saisie: string): string {
  const iso = /^(\d{4})-(\d{2})-(\d{2})/.exec(saisie);
  if (iso) return `${iso[3]}/${iso[2]}/${iso[1]}`;
  const chiffres = saisie.replace(/\D/g, "").slice(0, 8);
  return [chiffres.slice(0, 2), chiffres.slice(2, 4), chiffres.slice(4)].filter(Boolean).join("/");
}

// Live check after each change of a (masked) date input: day and month as soon as their digits
// are there, full validation once 10 characters are typed. null: nothing to show.
export function verifierDateEnSaisie(saisie: string, obligatoire: boolean): string | null {
  if (saisie.trim() === "") return obligatoire ? MESSAGE_OBLIGATOIRE : null;
  const chiffres = saisie.replace(/\D/g, "");
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return MESSAGE_JOUR;
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return MESSAGE_MOIS;
  }
  if (saisie.length < 10) return null;
  const v = validerDate(saisie);
  return v.ok ? null : v.message;
}

// Check when the input loses the focus: an incomplete date is now a format error.
export function verifierDateQuittee(saisie: string, obligatoire: boolean): string | null {
  if (saisie.trim() === "") return obligatoire ? MESSAGE_OBLIGATOIRE : null;
  const v = validerDate(saisie);
  return v.ok ? null : v.message;
}

// Segment selected by a double tap, from the caret position: day, month or year, as [start, end).
export function segmentDate(curseur: number): [number, number] {
  if (curseur <= 2) return [0, 2];
  if (curseur <= 5) return [3, 5];
  return [6, 10];
}
