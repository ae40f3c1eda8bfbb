import { describe, expect, it } from "vitest";
import type { Stockage } from "../ui/preferences/stockage";
import { CLE_ORIENTATION, changerOrientation, lireOrientations, reinitialiserOrientations } from "./orientation";

function memoire(initial?: string): Stockage & { valeurs: Map<string, string> } {
  const valeurs = new Map<string, string>(initial === undefined ? [] : [[CLE_ORIENTATION, initial]]);
  return {
    valeurs,
    getItem: (c) => valeurs.get(c) ?? null,
    setItem: (c, v) => void valeurs.set(c, v),
    removeItem: (c) => void valeurs.delete(c),
  };
}

const DEFAUTS = {
  fiche: "portrait",
  liste: "landscape",
  vierge: "landscape",
  contrat: "portrait",
  derniere: "portrait",
};

describe("préférences d'orientation", () => {
  it.each([
    ["rien de stocké", undefined, DEFAUTS],
    ["pas du JSON", "{oups", DEFAUTS],
    [
      "une entrée invalide prend son défaut, les autres restent",
      '{"fiche":"biais","liste":"portrait"}',
      { ...DEFAUTS, liste: "portrait" },
    ],
  ])("%s", (_, stocke, attendu) => expect(lireOrientations(memoire(stocke))).toEqual(attendu));

  it("sans stockage : les défauts", () => expect(lireOrientations(null)).toEqual(DEFAUTS));

  it("écrire un type garde les autres et note la dernière ; réinitialiser efface la clé", () => {
    const s = memoire('{"vierge":"portrait"}');
    expect(changerOrientation(s, "fiche", "landscape")).toEqual({
      ...DEFAUTS,
      vierge: "portrait",
      fiche: "landscape",
      derniere: "landscape",
    });
    expect(JSON.parse(s.valeurs.get(CLE_ORIENTATION)!)).toMatchObject({ fiche: "landscape", vierge: "portrait" });
    expect(reinitialiserOrientations(s)).toEqual(DEFAUTS);
    expect(s.valeurs.has(CLE_ORIENTATION)).toBe(false);
  });
});
