import type { Permissions } from "../../donnees/port";
import type { ModuleDefinition } from "../../catalogue/catalogue";
import type { Theme } from "../preferences/theme";
import { ecranAutorise, type Navigation } from "./navigation";
import { REGISTRE_ECRANS, type CleEcran, type EntreeRegistre, type PlaceMenus, type RoleEcran } from "./registre";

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

const versModule = (m: ModuleDefinition, libelle = m.nom): Entree => ({
  libelle,
  icone: m.icone,
  action: { type: "module", moduleId: m.id },
  infobulle: m.nom,
});

type Place = "menu" | "menuPlus" | "barreLaterale";

function libelleDans(place: Place, menus: PlaceMenus): string | null {
  if (place === "menuPlus") return menus.libelleMenuPlus ?? menus.libelle;
  return place === "menu" ? menus.libelle : menus.libelleBarreLaterale;
}

// The registry's screens of the given roles that this place names and the account may open,
// in the registry's order; the dashboard's entries also empty the history.
function versEcrans(ctx: ContexteEntrees, place: Place, roles: readonly RoleEcran[]): Entree[] {
  const entrees: Entree[] = [];
  for (const [cle, { role, menus }] of Object.entries(REGISTRE_ECRANS) as [CleEcran, EntreeRegistre][]) {
    if (!menus || !roles.includes(role)) continue;
    const libelle = libelleDans(place, menus);
    if (libelle && ecranAutorise(cle, ctx.permissions, ctx.collaborateur)) {
      entrees.push({ libelle, icone: menus.icone, action: { type: "ecran", cle, reinitialiser: role === "racine" } });
    }
  }
  return entrees;
}

const entreeTheme = (theme: Theme): Entree => ({
  libelle: theme === "clair" ? "Mode sombre" : "Mode clair",
  icone: theme === "clair" ? "mode-sombre" : "mode-clair",
  action: { type: "theme" },
});

export function sectionsMenuModules(ctx: ContexteEntrees): Section[] {
  return [
    { titre: "Navigation", entrees: versEcrans(ctx, "menu", ["racine"]) },
    { titre: "Modules métier", entrees: ctx.modules.map((m) => versModule(m)) },
    { titre: "Administration & Outils", entrees: versEcrans(ctx, "menu", ["secondaire"]) },
    {
      titre: "Session & Affichage",
      entrees: [
        entreeTheme(ctx.theme),
        {
          libelle: ctx.collaborateur ? "Déconnecter la session Wi-Fi" : "Verrouiller la session",
          icone: "cadenas",
          action: { type: "verrouiller" },
        },
      ],
    },
  ];
}

export function sectionsMenuPlus(ctx: ContexteEntrees): Section[] {
  return [
    { titre: "Autres modules", entrees: ctx.modules.slice(3).map((m) => versModule(m)) },
    { titre: "Administration & Outils", entrees: versEcrans(ctx, "menuPlus", ["racine", "secondaire"]) },
    {
      titre: "Affichage & Session",
      entrees: [
        entreeTheme(ctx.theme),
        {
          libelle: ctx.collaborateur ? "Déconnexion Wi-Fi" : "Verrouiller",
          icone: "cadenas",
          action: { type: "verrouiller" },
        },
      ],
    },
  ];
}

export function entreesBarreLaterale(ctx: ContexteEntrees, large: boolean): Entree[] {
  return [
    ...versEcrans(ctx, "barreLaterale", ["racine"]),
    ...ctx.modules.map((m) => versModule(m, large ? m.nom : m.nomCourt)),
    ...versEcrans(ctx, "barreLaterale", ["secondaire"]),
  ];
}

export function estActive(entree: Entree, ecran: CleEcran, moduleId: string): boolean {
  const a = entree.action;
  if (a.type === "module") return ecran === "module" && a.moduleId === moduleId;
  return a.type === "ecran" && a.cle === ecran;
}
