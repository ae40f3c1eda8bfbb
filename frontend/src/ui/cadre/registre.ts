import type { ComponentType } from "preact";
import type { Permissions } from "../../donnees/port";
import { Accueil } from "../ecrans/Accueil";
import { Aide } from "../ecrans/Aide";
import { APropos } from "../ecrans/APropos";
import { EcranParametres } from "../ecrans/EcranParametres";
import type { ContexteEcran } from "./contexte-ecran";
import { ecranDiffere } from "./ecran-differe";
import { ModuleCourant } from "./ModuleCourant";

const EcranEquipe = ecranDiffere(() => import("../ecrans/equipe/EcranEquipe").then((m) => m.EcranEquipe));
const Journal = ecranDiffere(() => import("../ecrans/Journal").then((m) => m.Journal));
const EcranFormation = ecranDiffere(() => import("../formation/EcranFormation").then((m) => m.EcranFormation));

// The top-level screens of the frame: what each one shows, who may open it, where the menus
// offer it and how it behaves in the navigation. The registry's order is the menus' order, and
// its keys are the screens' keys (`CleEcran`): a new screen is one more entry.

export type RoleEcran = "racine" | "module_principal" | "secondaire";

// How the menus name a screen: the modules menu's label, the "Plus" menu's where it is shorter,
// and the side bar's; a screen without a side-bar label stays out of the side bar.
export interface PlaceMenus {
  icone: string;
  libelle: string;
  libelleMenuPlus?: string;
  libelleBarreLaterale: string | null;
}

export interface EntreeRegistre {
  composant: ComponentType<ContexteEcran>;
  titreDefaut: string;
  role: RoleEcran;
  barreContexte: boolean;
  barreBas: boolean;
  boutonAccueil: boolean;
  // Absent for the module screen: the catalogue's modules take its place in the menus.
  menus?: PlaceMenus;
  acces: Acces;
}

// Who may open a screen: the right the account needs, if any, and whether a collaborator's
// browser may show it.
export interface Acces {
  permission?: keyof Permissions;
  collaborateur: boolean;
}

const POUR_TOUS: Acces = { collaborateur: true };
const hoteAvec = (permission: keyof Permissions): Acces => ({ permission, collaborateur: false });

const secondaire = (
  titreDefaut: string,
  composant: ComponentType<ContexteEcran>,
  menus: PlaceMenus,
  acces = POUR_TOUS,
): EntreeRegistre => ({
  composant,
  titreDefaut,
  role: "secondaire",
  barreContexte: true,
  barreBas: false,
  boutonAccueil: true,
  menus,
  acces,
});

const ECRANS = {
  accueil: {
    composant: Accueil,
    titreDefaut: "Tableau de bord",
    role: "racine",
    barreContexte: false,
    barreBas: true,
    boutonAccueil: false,
    menus: { icone: "accueil", libelle: "Tableau de bord", libelleBarreLaterale: "Accueil" },
    acces: POUR_TOUS,
  },
  module: {
    composant: ModuleCourant,
    titreDefaut: "Module métier",
    role: "module_principal",
    barreContexte: false,
    barreBas: true,
    boutonAccueil: true,
    acces: POUR_TOUS,
  },
  parametres: secondaire(
    "Paramètres",
    EcranParametres,
    { icone: "parametres", libelle: "Paramètres", libelleBarreLaterale: null },
    hoteAvec("peutGererParametres"),
  ),
  equipe: secondaire(
    "Équipe & Wi-Fi local",
    EcranEquipe,
    { icone: "equipe", libelle: "Équipe & Wi-Fi", libelleBarreLaterale: "Équipe" },
    hoteAvec("peutGererEquipe"),
  ),
  journal: secondaire(
    "Journal d'audit SHA-256",
    Journal,
    { icone: "audit", libelle: "Journal SHA-256", libelleMenuPlus: "Audit SHA-256", libelleBarreLaterale: "Audit" },
    hoteAvec("peutVoirAudit"),
  ),
  formation: secondaire("Formation hors ligne", EcranFormation, {
    icone: "formation",
    libelle: "Formation",
    libelleBarreLaterale: "Formation",
  }),
  aide: secondaire("Aide interactive", Aide, {
    icone: "aide",
    libelle: "Aide interactive",
    libelleMenuPlus: "Aide",
    libelleBarreLaterale: "Aide",
  }),
  apropos: secondaire("À propos", APropos, { icone: "info", libelle: "À propos", libelleBarreLaterale: "À propos" }),
} satisfies Record<string, EntreeRegistre>;

export type CleEcran = keyof typeof ECRANS;

export const REGISTRE_ECRANS: Readonly<Record<CleEcran, EntreeRegistre>> = ECRANS;
