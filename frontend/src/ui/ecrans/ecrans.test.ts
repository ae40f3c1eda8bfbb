import { describe, expect, it } from "vitest";
import { MODULES, type ModuleDefinition } from "../../engine/catalogue";
import { champsAides } from "./Aide";
import { horodatageAffiche } from "./Journal";

describe("aide d'un module", () => {
  it("liste les champs obligatoires, ou les quatre premiers quand aucun ne l'est", () => {
    const module = MODULES[3]!;
    expect(champsAides(module)).toBe(module.champs.filter((c) => c.obligatoire).map((c) => c.libelle).join(", "));
    const sansObligatoire: ModuleDefinition = { ...module, champs: module.champs.map((c) => ({ ...c, obligatoire: false })) };
    expect(champsAides(sansObligatoire)).toBe(module.champs.slice(0, 4).map((c) => c.libelle).join(", "));
  });
});

describe("journal", () => {
  it("montre l'horodatage à la seconde, sans T", () => {
    expect(horodatageAffiche("2026-12-13T08:04:05.123Z")).toBe("2026-12-13 08:04:05");
  });
});
