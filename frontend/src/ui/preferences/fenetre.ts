// Window classes drive which navigation is shown; the phone test also picks the form size set.
// The style sheet repeats the two class widths in its media queries, where it cannot read these.

export type ClasseFenetre = "telephone" | "tablette" | "bureau";

const LARGEUR_TELEPHONE_MAX = 639;
const LARGEUR_TABLETTE_MAX = 1023;

export function classeFenetre(largeur: number): ClasseFenetre {
  if (largeur <= LARGEUR_TELEPHONE_MAX) return "telephone";
  if (largeur <= LARGEUR_TABLETTE_MAX) return "tablette";
  return "bureau";
}

// A landscape phone is wider than a phone-class window, so a coarse pointer on a short window counts too.
export function estTelephone(largeur: number, hauteur: number, pointeurGrossier: boolean): boolean {
  return largeur <= LARGEUR_TELEPHONE_MAX || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
}

export interface ElementFocalise {
  tagName: string;
  type?: string;
}

const TYPES_SANS_CLAVIER = new Set(["checkbox", "radio", "range", "file", "button", "submit", "reset", "color"]);

export function estSaisieTexte(element: ElementFocalise | null): boolean {
  if (!element) return false;
  const balise = element.tagName.toUpperCase();
  if (balise === "TEXTAREA" || balise === "SELECT") return true;
  return balise === "INPUT" && !TYPES_SANS_CLAVIER.has((element.type ?? "text").toLowerCase());
}

export function clavierOuvert(
  largeur: number,
  hauteurFenetre: number,
  hauteurVisible: number,
  focalise: ElementFocalise | null,
): boolean {
  if (largeur > LARGEUR_TELEPHONE_MAX) return false;
  return hauteurVisible < hauteurFenetre * 0.78 || estSaisieTexte(focalise);
}
