import { describe, expect, it } from "vitest";
import { MODULES } from "../catalogue/catalogue";
import { lignesConflit, messageResolution, titreConflit, type EntreeConflit } from "./conflits";

const module = MODULES[0];
const champ = module.champs[0];

describe("conflict dialog", () => {
  it("counts what is left", () => {
    expect(titreConflit(1)).toBe("Conflit de synchronisation (1 restant)");
    expect(titreConflit(3)).toBe("Conflit de synchronisation (3 restants)");
  });

  it("compares every member of either side but the stamps, under the form's labels", () => {
    // Each copy stamps differently: one stamp let through would be a row that always differs.
    const tampons = (n: number) => ({
      id: "abc",
      version_enregistrement: n,
      op_uuid: `op-${n}`,
      cree_le: `2026-12-0${n}T08:00:00Z`,
      modifie_le: `2026-12-1${n}T09:30:00Z`,
      est_exemple: n === 1,
      est_formation: n === 2,
    });
    const entree: EntreeConflit = {
      table: module.table,
      id: "abc",
      source: "wifi",
      local: { ...tampons(1), [champ.cle]: "Villa A", note: 3 },
      distant: { ...tampons(2), [champ.cle]: "Villa B", note: 3, extra: { a: 1 } },
    };
    expect(lignesConflit(entree)).toEqual([
      { cle: champ.cle, libelle: champ.libelle, local: "Villa A", distant: "Villa B", differe: true },
      { cle: "note", libelle: "note", local: "3", distant: "3", differe: false },
      { cle: "extra", libelle: "extra", local: "—", distant: '{"a":1}', differe: true },
    ]);
  });

  it("says which side was kept", () => {
    expect(messageResolution("0123456789abcdef", "local")).toBe(
      "Conflit résolu sur 0123456789 (version locale conservée).",
    );
    expect(messageResolution("abc", "distant")).toBe("Conflit résolu sur abc (version distante appliquée).");
  });
});
