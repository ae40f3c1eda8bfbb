import { describe, expect, it } from "vitest";
import { CopieHote } from "./copie-hote";

describe("copie des données de l'hôte", () => {
  it("suit la révision, garde ses tables sur « inchangé », et ne tient que les tables des modules", () => {
    const copie = new CopieHote();
    expect(copie.revision).toBeNull();
    expect(
      copie.prendre({ ok: true, revision: 7, tables: { caisse_elec: [{ id: "a" }], inconnue: [{ id: "x" }] } }),
    ).toBe(true);
    expect(copie.tables.caisse_elec).toEqual([{ id: "a" }]);
    expect(copie.tables).not.toHaveProperty("inconnue");
    expect(copie.tables.chantiers_devis).toEqual([]);

    expect(copie.prendre({ ok: true, inchange: true, revision: 7 })).toBe(false);
    expect(copie.tables.caisse_elec).toEqual([{ id: "a" }]);

    // A table that is not a list counts as empty rather than breaking the screens.
    expect(copie.prendre({ ok: true, revision: 9, tables: { caisse_elec: "illisible" } })).toBe(true);
    expect(copie).toMatchObject({ revision: 9, tables: { caisse_elec: [] } });

    copie.vider();
    expect(copie).toMatchObject({ revision: null, tables: {} });
  });
});
