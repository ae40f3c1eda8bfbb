import { describe, expect, it } from "vitest";
import { MODULES, type ModuleDefinition } from "../../catalogue/catalogue";
import { champsAides } from "./Aide";
import { horodatageAffiche } from "./Journal";

describe("aide d'un module", () => {
  it("liste les champs obligatoires, ou les quatre premiers quand aucun ne l'est", () => {
    const module = MODULES[3]!;
    expect(champsAides(module)).toBe(
      "Code fiche, Nom / Raison sociale, Rôle, Téléphone / WhatsApp, Quartier / Chantier, Relation",
    );
    const sansObligatoire: ModuleDefinition = {
      ...module,
      champs: module.champs.map((c) => ({ ...c, obligatoire: false })),
    };
    expect(champsAides(sansObligatoire)).toBe("Code fiche, Nom / Raison sociale, Rôle, Téléphone / WhatsApp");
  });
});

describe("journal", () => {
  it("montre l'horodatage à la seconde, sans T", () => {
    expect(horodatageAffiche("2026-12-13T08:04:05.123Z")).toBe("2026-12-13 08:04:05");
  });
});
