import { describe, expect, it } from "vitest";
import { fichesDepuisColonnes } from "./table-en-colonnes";

describe("fichesDepuisColonnes", () => {
  it("rend les fiches, clés absentes comprises, valeurs en ligne ou par dictionnaire, zéros compris", () => {
    const fiches = fichesDepuisColonnes({
      nombre: 3,
      cles: ["id", "montant", "statut"],
      colonnes: [
        { valeurs: ["a", "b", "c"] },
        { valeurs: [12.5, null, 0] },
        { dictionnaire: ["Validé", "À pointer"], indices: [1, null, 0] },
      ],
    });
    expect(fiches).toEqual([
      { id: "a", montant: 12.5, statut: "À pointer" },
      { id: "b" },
      { id: "c", montant: 0, statut: "Validé" },
    ]);
    expect(Object.keys(fiches[0]!)).toEqual(["id", "montant", "statut"]);
    expect(fichesDepuisColonnes({ nombre: 0, cles: [], colonnes: [] })).toEqual([]);
  });
});
