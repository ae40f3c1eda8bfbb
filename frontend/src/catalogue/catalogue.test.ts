import { describe, expect, it } from "vitest";
import { champParCle, MODULES, moduleAffiche, moduleParId, moduleParTable, PRODUIT } from "./catalogue";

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
});
