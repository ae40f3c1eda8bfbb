import { describe, expect, it } from "vitest";
import { masquerAuCurseur } from "./curseur-date";

// What the browser does to the text before the mask sees it: a typed key replaces the selection
// ([start, end)), Backspace removes it or the character before the caret.
function taper(valeur: string, [debut, fin]: [number, number], touche: string) {
  if (touche === "Backspace") {
    const de = debut === fin ? Math.max(0, debut - 1) : debut;
    return masquerAuCurseur(valeur.slice(0, de) + valeur.slice(fin), de);
  }
  return masquerAuCurseur(valeur.slice(0, debut) + touche + valeur.slice(fin), debut + touche.length);
}

// A run of keys from a value and a selection; each key starts from where the last one left the caret.
function sequence(valeur: string, selection: [number, number], touches: string[]) {
  let etat = { valeur, curseur: selection[0] };
  let choix = selection;
  for (const touche of touches) {
    etat = taper(etat.valeur, choix, touche);
    choix = [etat.curseur, etat.curseur];
  }
  return etat;
}

describe("date typed where the caret is", () => {
  it.each([
    ["typing into an empty field", "", [0, 0], ["1", "2", "0", "5"], "12/05", 5],
    ["a full date typed", "", [0, 0], [..."25112026"], "25/11/2026", 10],
    ["month corrected in the middle", "25/11/2026", [5, 5], ["Backspace", "2"], "25/12/2026", 5],
    ["day corrected", "25/11/2026", [2, 2], ["Backspace", "Backspace", "0", "3"], "03/11/2026", 2],
    ["year digit corrected", "25/11/2026", [10, 10], ["Backspace", "7"], "25/11/2027", 10],
    ["month segment rewritten", "25/11/2026", [3, 5], ["0", "3"], "25/03/2026", 5],
    ["day segment rewritten", "25/11/2026", [0, 2], ["0", "7"], "07/11/2026", 2],
    ["year segment rewritten", "25/11/2026", [6, 10], [..."2031"], "25/11/2031", 10],
    ["a prefilled date selected whole and retyped", "25/11/2026", [0, 10], [..."01022027"], "01/02/2027", 10],
    ["Backspace over a slash keeps the digits", "25/11/2026", [3, 3], ["Backspace"], "25/11/2026", 2],
  ] as const)("%s", (_, valeur, selection, touches, attendu, curseur) => {
    expect(sequence(valeur, [selection[0], selection[1]], [...touches])).toEqual({ valeur: attendu, curseur });
  });

  it("puts the caret after a pasted year-month-day date", () => {
    expect(masquerAuCurseur("2026-11-20", 10)).toEqual({ valeur: "20/11/2026", curseur: 10 });
  });
});
