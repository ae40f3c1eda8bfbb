import { describe, expect, it } from "vitest";
import type { Permissions } from "../../donnees/port";
import { MODULES } from "../../engine/catalogue";
import { entreesBarreLaterale, sectionsMenuModules, sectionsMenuPlus, type Section } from "./entrees";

const droits = (role: "proprietaire" | "gestionnaire" | "operateur"): Permissions => ({
  peutEcrire: true,
  peutSupprimer: role !== "operateur",
  peutGererEquipe: role === "proprietaire",
  peutGererParametres: role === "proprietaire",
  peutVoirAudit: role !== "operateur",
});
const libelles = (sections: Section[]) => sections.flatMap((s) => s.entrees.map((e) => e.libelle));

describe("entrées des menus", () => {
  it.each([
    ["proprietaire", ["Paramètres", "Équipe & Wi-Fi", "Journal SHA-256"], []],
    ["gestionnaire", ["Journal SHA-256"], ["Paramètres", "Équipe & Wi-Fi"]],
    ["operateur", [], ["Paramètres", "Équipe & Wi-Fi", "Journal SHA-256"]],
  ] as const)("%s voit ce que son rôle permet", (role, presents, absents) => {
    const ctx = { modules: MODULES, permissions: droits(role), collaborateur: false, theme: "clair" as const };
    const menu = libelles(sectionsMenuModules(ctx));
    for (const l of presents) expect(menu).toContain(l);
    for (const l of absents) expect(menu).not.toContain(l);
    expect(menu.at(-1)).toBe("Verrouiller la session");
  });

  it("n'offre ni équipe, ni audit, ni paramètres dans le navigateur d'un collaborateur", () => {
    const ctx = { modules: MODULES, permissions: droits("proprietaire"), collaborateur: true, theme: "sombre" as const };
    const plus = libelles(sectionsMenuPlus(ctx));
    expect(plus).toEqual([
      MODULES[3]!.nom,
      MODULES[4]!.nom,
      "Tableau de bord",
      "Formation",
      "Aide",
      "À propos",
      "Mode clair",
      "Verrouiller",
    ]);
    expect(entreesBarreLaterale(ctx, false).map((e) => e.libelle)).not.toContain("Audit");
  });

  it("met les noms courts dans la barre latérale étroite et le nom complet en infobulle", () => {
    const ctx = { modules: MODULES, permissions: droits("operateur"), collaborateur: false, theme: "clair" as const };
    const etroite = entreesBarreLaterale(ctx, false);
    expect(etroite[1]).toMatchObject({ libelle: MODULES[0]!.nomCourt, infobulle: MODULES[0]!.nom });
  });
});
