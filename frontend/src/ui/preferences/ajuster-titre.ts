// Shrinks a title until it fits one line: first the size down to a readable floor, then a
// slightly tighter letter spacing, and only then the last steps of size.

export interface BoiteTitre {
  largeurBoite(): number;
  debordement(): number; // content width minus box width, in px
  appliquer(taillePx: number, espacementEm: number): void;
}

export function ajusterTitre(
  boite: BoiteTitre,
  minimum: number,
  maximum: number,
): { taille: number; espacement: number } {
  let taille = maximum;
  let espacement = 0;
  boite.appliquer(taille, espacement);
  if (boite.largeurBoite() < 40) return { taille, espacement };
  const plancher = Math.max(minimum, 11.2);
  for (let i = 0; i < 60 && boite.debordement() > 0.5; i++) {
    if (taille > plancher) taille = Math.round(Math.max(plancher, taille - 0.4) * 100) / 100;
    else if (espacement > -0.04) espacement = Math.round((espacement - 0.005) * 1000) / 1000;
    else if (taille > minimum) taille = Math.max(minimum, taille - 0.3);
    else break;
    boite.appliquer(taille, espacement);
  }
  return { taille, espacement };
}

export function boiteDe(element: HTMLElement): BoiteTitre {
  return {
    largeurBoite: () => element.clientWidth,
    debordement: () => element.scrollWidth - element.clientWidth,
    appliquer: (taille, espacement) => {
      element.style.fontSize = `${taille}px`;
      element.style.letterSpacing = espacement === 0 ? "0em" : `${espacement}em`;
    },
  };
}
