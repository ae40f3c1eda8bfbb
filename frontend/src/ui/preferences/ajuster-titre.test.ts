import { describe, expect, it } from "vitest";
import { ajusterTitre, type BoiteTitre } from "./ajuster-titre";

// A title whose width is proportional to its size and spacing, in a box of the given width.
function boite(largeur: number, largeurA16px: number): BoiteTitre & { appels: number } {
  let taille = 0;
  let espacement = 0;
  const b = {
    appels: 0,
    largeurBoite: () => largeur,
    debordement: () => (largeurA16px * taille) / 16 + espacement * taille * 18 - largeur,
    appliquer: (t: number, e: number) => {
      b.appels++;
      taille = t;
      espacement = e;
    },
  };
  return b;
}

describe("titre sur une ligne", () => {
  it("garde la taille maximale quand le titre tient", () => {
    expect(ajusterTitre(boite(300, 150), 10, 16.5)).toEqual({ taille: 16.5, espacement: 0 });
  });

  it("réduit d'abord la taille jusqu'à 11,2 px, puis l'espacement, puis le reste", () => {
    const r = ajusterTitre(boite(100, 150), 10, 16.5);
    expect(r.espacement).toBeLessThan(0);
    expect(r.espacement).toBeGreaterThanOrEqual(-0.04);
    expect(r.taille).toBeLessThanOrEqual(11.2);
  });

  it("s'arrête au minimum sans boucler plus de 60 fois, et ne touche pas une boîte de moins de 40 px", () => {
    const serree = boite(20, 500);
    expect(ajusterTitre(serree, 10, 16.5)).toEqual({ taille: 16.5, espacement: 0 });
    const impossible = boite(60, 5000);
    ajusterTitre(impossible, 10, 16.5);
    expect(impossible.appels).toBeLessThanOrEqual(61);
  });
});
