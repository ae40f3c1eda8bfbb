import { describe, expect, it } from "vitest";
import { classeFenetre, clavierOuvert, estTelephone } from "./fenetre";

describe("classes de fenêtre", () => {
  it.each([
    [639, "telephone"],
    [640, "tablette"],
    [1023, "tablette"],
    [1024, "bureau"],
  ] as const)("%i px → %s", (largeur, classe) => {
    expect(classeFenetre(largeur)).toBe(classe);
  });

  it.each([
    [390, 844, false, true],
    [844, 390, true, true],
    [844, 390, false, false],
    [921, 400, true, false],
    [900, 501, true, false],
  ])("%i × %i, pointeur grossier %s → téléphone %s", (l, h, grossier, attendu) => {
    expect(estTelephone(l, h, grossier)).toBe(attendu);
  });
});

describe("clavier à l'écran", () => {
  it.each([
    ["viewport réduit", 390, 500, null, true],
    ["champ texte", 390, 844, { tagName: "input", type: "text" }, true],
    ["liste déroulante", 390, 844, { tagName: "SELECT" }, true],
    ["case à cocher", 390, 844, { tagName: "INPUT", type: "checkbox" }, false],
    ["curseur", 390, 844, { tagName: "INPUT", type: "range" }, false],
    ["bouton", 390, 844, { tagName: "BUTTON" }, false],
    ["fenêtre large", 700, 300, { tagName: "TEXTAREA" }, false],
  ])("%s", (_, largeur, visible, focalise, attendu) => {
    expect(clavierOuvert(largeur, 844, visible, focalise)).toBe(attendu);
  });
});
