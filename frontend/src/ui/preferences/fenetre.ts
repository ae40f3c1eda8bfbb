// Window classes drive which navigation is shown; the phone test also picks the form size set.

export type ClasseFenetre = "telephone" | "tablette" | "bureau";

export function classeFenetre(largeur: number): ClasseFenetre {
  if (largeur <= 639) return "telephone";
  if (largeur <= 1023) return "tablette";
  return "bureau";
}

// A landscape phone is wider than 639 px, so a coarse pointer on a short window counts too.
export function estTelephone(largeur: number, hauteur: number, pointeurGrossier: boolean): boolean {
  return largeur <= 639 || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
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
  if (largeur >= 640) return false;
  return hauteurVisible < hauteurFenetre * 0.78 || estSaisieTexte(focalise);
}
