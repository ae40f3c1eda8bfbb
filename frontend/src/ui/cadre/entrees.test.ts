import { describe, expect, it } from "vitest";
import type { Permissions } from "../../donnees/port";
import { MODULES, type ModuleDefinition } from "../../catalogue/catalogue";
import { entreesBarreLaterale, sectionsMenuModules, sectionsMenuPlus, type Entree, type Section } from "./entrees";

const droits = (role: "proprietaire" | "gestionnaire" | "operateur"): Permissions => ({
  peutEcrire: true,
  peutSupprimer: role !== "operateur",
  peutGererEquipe: role === "proprietaire",
  peutGererParametres: role === "proprietaire",
  peutVoirAudit: role !== "operateur",
});
const libelles = (sections: Section[]) => sections.flatMap((s) => s.entrees.map((e) => e.libelle));
const cible = ({ action }: Entree) =>
  action.type === "ecran" ? action.cle : action.type === "module" ? action.moduleId : action.type;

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
    const ctx = {
      modules: MODULES,
      permissions: droits("proprietaire"),
      collaborateur: true,
      theme: "sombre" as const,
    };
    const plus = libelles(sectionsMenuPlus(ctx));
    expect(plus).toEqual([
      MODULES[3]!.nom,
      MODULES[4]!.nom,
      "Tableau de bord",
      "Formation",
      "Aide",
      "À propos",
      "Mode clair",
      "Déconnexion Wi-Fi",
    ]);
    expect(libelles(sectionsMenuModules(ctx)).at(-1)).toBe("Déconnecter la session Wi-Fi");
    expect(entreesBarreLaterale(ctx, false).map((e) => e.libelle)).not.toContain("Audit");
  });

  it("garde pour le propriétaire l'ordre, les libellés et les icônes de chaque menu", () => {
    const ctx = {
      modules: MODULES,
      permissions: droits("proprietaire"),
      collaborateur: false,
      theme: "clair" as const,
    };
    const vues = (entrees: Entree[]) => entrees.map((e) => `${e.libelle}|${e.icone}|${cible(e)}`);
    const modules = (liste: readonly ModuleDefinition[]) => liste.map((m) => `${m.nom}|${m.icone}|${m.id}`);
    const administration = (journal: string, aide: string) => [
      "Paramètres|parametres|parametres",
      "Équipe & Wi-Fi|equipe|equipe",
      `${journal}|audit|journal`,
      "Formation|formation|formation",
      `${aide}|aide|aide`,
      "À propos|info|apropos",
    ];
    expect(vues(sectionsMenuModules(ctx).flatMap((s) => s.entrees))).toEqual([
      "Tableau de bord|accueil|accueil",
      ...modules(MODULES),
      ...administration("Journal SHA-256", "Aide interactive"),
      "Mode sombre|mode-sombre|theme",
      "Verrouiller la session|cadenas|verrouiller",
    ]);
    expect(vues(sectionsMenuPlus(ctx).flatMap((s) => s.entrees))).toEqual([
      ...modules(MODULES.slice(3)),
      "Tableau de bord|accueil|accueil",
      ...administration("Audit SHA-256", "Aide"),
      "Mode sombre|mode-sombre|theme",
      "Verrouiller|cadenas|verrouiller",
    ]);
    expect(vues(entreesBarreLaterale(ctx, true))).toEqual([
      "Accueil|accueil|accueil",
      ...modules(MODULES),
      "Équipe|equipe|equipe",
      "Audit|audit|journal",
      "Formation|formation|formation",
      "Aide|aide|aide",
      "À propos|info|apropos",
    ]);
    // Only the way home empties the history: Back from any other screen still leads back.
    const videntHistorique = (entrees: Entree[]) =>
      entrees.filter((e) => e.action.type === "ecran" && e.action.reinitialiser).map((e) => e.libelle);
    expect(videntHistorique(sectionsMenuModules(ctx).flatMap((s) => s.entrees))).toEqual(["Tableau de bord"]);
    expect(videntHistorique(sectionsMenuPlus(ctx).flatMap((s) => s.entrees))).toEqual(["Tableau de bord"]);
    expect(videntHistorique(entreesBarreLaterale(ctx, true))).toEqual(["Accueil"]);
  });

  it("met les noms courts dans la barre latérale étroite et le nom complet en infobulle", () => {
    const ctx = { modules: MODULES, permissions: droits("operateur"), collaborateur: false, theme: "clair" as const };
    const etroite = entreesBarreLaterale(ctx, false);
    expect(etroite[1]).toMatchObject({ libelle: MODULES[0]!.nomCourt, infobulle: MODULES[0]!.nom });
  });
});
