import { describe, expect, it } from "vitest";
import { champParCle, MODULES, moduleAffiche, moduleParId, moduleParTable, PRODUIT } from "./catalogue";

const TYPES = ["texte", "date", "select", "entier", "montant", "calcule", "statut", "textarea"];

describe("catalogue des modules", () => {
  it("garde l'ordre de navigation et le produit", () => {
    expect(MODULES.map((m) => m.id)).toEqual(["module1", "module2", "module3", "module4", "module5"]);
    expect(PRODUIT.nom).toBe("TAVRIX Velorin Pro");
    expect(PRODUIT.codeProduit).toBe("VLN");
  });

  it("trouve un module par id ou par table, et montre le premier pour un id inconnu", () => {
    expect(moduleParTable("caisse_elec")?.id).toBe("module5");
    expect(moduleParId("module2")?.table).toBe("baremes_elec");
    expect(moduleParId("module9")).toBeUndefined();
    expect(moduleAffiche("module9").id).toBe("module1");
    expect(moduleAffiche(null).id).toBe("module1");
    expect(champParCle(MODULES[0], "reste_a_payer")?.libelle).toBe("Solde à percevoir");
  });

  it.each(MODULES.map((m) => [m.id, m] as const))("%s respecte les invariants des écrans génériques", (_, m) => {
    for (const c of m.champs) {
      expect(TYPES).toContain(c.type);
      expect(c.type === "select" || c.type === "statut").toBe((c.options?.length ?? 0) > 0);
      expect(c.type === "calcule").toBe(c.calcule !== undefined);
    }
    expect(m.champs.filter((c) => c.type === "statut").map((c) => c.cle)).toEqual(["statut"]);
    expect(m.champs.at(-1)).toMatchObject({ cle: "observations", type: "textarea" });
    expect(m.colonnes).toHaveLength(6);
    for (const cle of [...m.colonnes, m.triDefaut.colonne]) expect(champParCle(m, cle)).toBeDefined();
    expect(m.exemples).toHaveLength(3);
    const saisis = m.champs.filter((c) => c.type !== "calcule").map((c) => c.cle);
    for (const exemple of m.exemples) expect(Object.keys(exemple)).toEqual(saisis);
  });
});
