import { describe, expect, it } from "vitest";
import { CopiesTables, type TableLue } from "./copies-tables";
import type { TableEnColonnes } from "./table-en-colonnes";

const colonnes = (...ids: string[]): TableEnColonnes => ({
  nombre: ids.length,
  cles: ["id"],
  colonnes: [{ valeurs: ids }],
});

// A core whose revision moves when the test writes; it answers as `lire_table` with `depuis`.
function coeur() {
  const etat = { revision: 7, ids: ["a", "b"], demandes: [] as number[] };
  const lire = async (_table: string, depuis: number): Promise<TableLue> => {
    etat.demandes.push(depuis);
    return depuis === etat.revision
      ? { revision: etat.revision, inchange: true }
      : { revision: etat.revision, table: colonnes(...etat.ids) };
  };
  return { etat, copies: new CopiesTables(lire) };
}

describe("copies des tables lues", () => {
  it("relit une table seulement quand la révision a bougé, et rend alors les mêmes fiches", async () => {
    const { etat, copies } = coeur();
    const premiere = await copies.fiches("caisse_elec");
    expect(premiere.map((f) => f.id)).toEqual(["a", "b"]);
    premiere.reverse(); // the caller's array is its own: the copy keeps its order

    const seconde = await copies.fiches("caisse_elec");
    expect(seconde.map((f) => f.id)).toEqual(["a", "b"]);
    expect(seconde[1]).toBe(premiere[0]);

    etat.revision = 8;
    etat.ids = ["a", "c"];
    const apres = await copies.fiches("caisse_elec");
    expect(apres.map((f) => f.id)).toEqual(["a", "c"]);
    expect(apres[0]).not.toBe(seconde[0]);
    expect(etat.demandes).toEqual([-1, 7, 7]);

    // Each table has its own copy.
    await copies.fiches("stocks_electrique");
    expect(etat.demandes.at(-1)).toBe(-1);
  });

  it("une réponse « inchangée » sans copie est illisible, pas une liste vide", async () => {
    const copies = new CopiesTables(async () => ({ revision: 1, inchange: true }));
    await expect(copies.fiches("caisse_elec")).rejects.toThrow("Réponse illisible du moteur local.");
  });
});
