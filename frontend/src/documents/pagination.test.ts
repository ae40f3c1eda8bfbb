import { describe, expect, it } from "vitest";
import { decouperPages, zoomAjuste, zoomPas } from "./pagination";

const lignes = (n: number) => Array.from({ length: n }, (_, i) => i);

describe("pages de la feuille dessinée", () => {
  it.each([
    [17, "portrait", [16, 1]],
    [17, "landscape", [10, 7]],
    [16, "portrait", [16]],
    [0, "portrait", [0]],
  ] as const)("%i lignes en %s", (n, o, tailles) =>
    expect(decouperPages(lignes(n), o).map((p) => p.length)).toEqual(tailles),
  );
});

describe("zoom", () => {
  it("pas de 0,12 bornés à 20 % et 200 %", () => {
    expect(zoomPas(1, 1)).toBe(1.12);
    let z = 1;
    for (let i = 0; i < 20; i++) z = zoomPas(z, -1);
    expect(z).toBe(0.2);
    for (let i = 0; i < 30; i++) z = zoomPas(z, 1);
    expect(z).toBe(2);
  });

  const a4 = { largeur: 794, hauteur: 1123 };
  it.each([
    ["largeur, scène large : jamais au-delà de 100 %", "width", { largeur: 1400, hauteur: 500 }, 1],
    ["largeur, scène étroite", "width", { largeur: 420, hauteur: 700 }, 0.5038],
    ["page entière", "page", { largeur: 1400, hauteur: 600 }, 0.5165],
    ["scène minuscule : 240 px au moins", "width", { largeur: 50, hauteur: 50 }, 0.3023],
    ["manuel : rien à ajuster", "manual", { largeur: 400, hauteur: 400 }, null],
  ] as const)("%s", (_, mode, scene, attendu) => expect(zoomAjuste(mode, scene, a4)).toBe(attendu));
});
