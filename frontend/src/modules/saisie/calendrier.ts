// Month grid and segment rules of the date widget, kept apart from the DOM so they can be tested.

export const ANNEE_MIN = 1920;
export const ANNEE_MAX = 2050;
export const MOIS = [
  "Janvier",
  "Février",
  "Mars",
  "Avril",
  "Mai",
  "Juin",
  "Juillet",
  "Août",
  "Septembre",
  "Octobre",
  "Novembre",
  "Décembre",
];
export const JOURS_SEMAINE = ["Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"];

// Weeks start on Monday: as many empty cells before day 1 as its distance from Monday.
export function grilleMois(annee: number, mois: number): Array<number | null> {
  const decalage = (new Date(annee, mois - 1, 1).getDay() + 6) % 7;
  const jours = new Date(annee, mois, 0).getDate();
  return [...Array<null>(decalage).fill(null), ...Array.from({ length: jours }, (_, i) => i + 1)];
}

export function decaler10Ans(annee: number, sens: 1 | -1): number {
  return Math.min(ANNEE_MAX, Math.max(ANNEE_MIN, annee + 10 * sens));
}

const deux = (n: number) => String(n).padStart(2, "0");

export function formaterJour(annee: number, mois: number, jour: number): string {
  return `${deux(jour)}/${deux(mois)}/${annee}`;
}
