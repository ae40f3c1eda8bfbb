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
    const entree: EntreeConflit = {
      table: module.table,
      id: "abc",
      source: "wifi",
      local: { id: "abc", version_enregistrement: 1, op_uuid: "x", [champ.cle]: "Villa A", note: 3 },
      distant: { id: "abc", version_enregistrement: 2, op_uuid: "y", [champ.cle]: "Villa B", note: 3, extra: { a: 1 } },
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
