import { masquerDate } from "../../champs/dates";

export interface SaisieMasquee {
  valeur: string;
  curseur: number;
}

// The typing mask applied where the person types: the caret stays after the same digit it
// followed before the slashes moved, so a correction in the middle does not send it to the end.
export function masquerAuCurseur(saisie: string, curseur: number): SaisieMasquee {
  const valeur = masquerDate(saisie);
  // A pasted year-month-day date reorders its digits: no digit keeps its place, the caret goes last.
  if (/^\d{4}-\d{2}-\d{2}/.test(saisie)) return { valeur, curseur: valeur.length };
  const chiffresAvant = saisie.slice(0, curseur).replace(/\D/g, "").length;
  let position = 0;
  for (let vus = 0; vus < chiffresAvant && position < valeur.length; position++) {
    if (/\d/.test(valeur[position])) vus++;
  }
  return { valeur, curseur: position };
}
