import type { Permissions } from "../../donnees/port";
import type { ModuleDefinition } from "../../engine/catalogue";
import type { Theme } from "../preferences/theme";
import { ecranAutorise, type Navigation } from "./navigation";
import type { CleEcran } from "./registre";

export type ActionEntree = Navigation | { type: "theme" } | { type: "verrouiller" };

export interface Entree {
  libelle: string;
  icone: string;
  action: ActionEntree;
  infobulle?: string;
}

export interface Section {
  titre: string;
  entrees: Entree[];
}

export interface ContexteEntrees {
  modules: readonly ModuleDefinition[];
  permissions: Permissions;
  collaborateur: boolean;
  theme: Theme;
}

const vers = (cle: CleEcran, libelle: string, icone: string, reinitialiser = false): Entree => ({
  libelle,
  icone,
  action: { type: "ecran", cle, reinitialiser },
});

const versModule = (m: ModuleDefinition, libelle = m.nom): Entree => ({
  libelle,
  icone: m.icone,
  action: { type: "module", moduleId: m.id },
  infobulle: m.nom,
});

function permises(entrees: Entree[], ctx: ContexteEntrees): Entree[] {
  return entrees.filter((e) => e.action.type !== "ecran" || ecranAutorise(e.action.cle, ctx.permissions, ctx.collaborateur));
}

const entreeTheme = (theme: Theme): Entree => ({
  libelle: theme === "clair" ? "Mode sombre" : "Mode clair",
  icone: theme === "clair" ? "mode-sombre" : "mode-clair",
  action: { type: "theme" },
});

export function sectionsMenuModules(ctx: ContexteEntrees): Section[] {
  return [
    { titre: "Navigation", entrees: [vers("accueil", "Tableau de bord", "accueil", true)] },
    { titre: "Modules métier", entrees: ctx.modules.map((m) => versModule(m)) },
    {
      titre: "Administration & Outils",
      entrees: permises(
        [
          vers("parametres", "Paramètres", "parametres"),
          vers("equipe", "Équipe & Wi-Fi", "equipe"),
          vers("journal", "Journal SHA-256", "audit"),
          vers("formation", "Formation", "formation"),
          vers("aide", "Aide interactive", "aide"),
          vers("apropos", "À propos", "info"),
        ],
        ctx,
      ),
    },
    {
      titre: "Session & Affichage",
      entrees: [entreeTheme(ctx.theme), { libelle: "Verrouiller la session", icone: "cadenas", action: { type: "verrouiller" } }],
    },
  ];
}

export function sectionsMenuPlus(ctx: ContexteEntrees): Section[] {
  return [
    { titre: "Autres modules", entrees: ctx.modules.slice(3).map((m) => versModule(m)) },
    {
      titre: "Administration & Outils",
      entrees: permises(
        [
          vers("accueil", "Tableau de bord", "accueil", true),
          vers("parametres", "Paramètres", "parametres"),
          vers("equipe", "Équipe & Wi-Fi", "equipe"),
          vers("journal", "Audit SHA-256", "audit"),
          vers("formation", "Formation", "formation"),
          vers("aide", "Aide", "aide"),
          vers("apropos", "À propos", "info"),
        ],
        ctx,
      ),
    },
    {
      titre: "Affichage & Session",
      entrees: [entreeTheme(ctx.theme), { libelle: "Verrouiller", icone: "cadenas", action: { type: "verrouiller" } }],
    },
  ];
}

export function entreesBarreLaterale(ctx: ContexteEntrees, large: boolean): Entree[] {
  return permises(
    [
      vers("accueil", "Accueil", "accueil", true),
      ...ctx.modules.map((m) => versModule(m, large ? m.nom : m.nomCourt)),
      vers("equipe", "Équipe", "equipe"),
      vers("journal", "Audit", "audit"),
      vers("formation", "Formation", "formation"),
      vers("aide", "Aide", "aide"),
      vers("apropos", "À propos", "info"),
    ],
    ctx,
  );
}

export function estActive(entree: Entree, ecran: CleEcran, moduleId: string): boolean {
  const a = entree.action;
  if (a.type === "module") return ecran === "module" && a.moduleId === moduleId;
  return a.type === "ecran" && a.cle === ecran;
}
