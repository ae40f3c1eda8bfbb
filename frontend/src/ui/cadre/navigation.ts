import type { Permissions } from "../../donnees/port";
import { depiler, empiler, type Emplacement } from "./historique";
import { REGISTRE_ECRANS, type CleEcran } from "./registre";

export type SousVue = "liste" | "formulaire" | "fiche";

export type Navigation =
  { type: "ecran"; cle: CleEcran; reinitialiser: boolean } | { type: "module"; moduleId: string };

export interface EtatNavigation {
  ecran: CleEcran;
  moduleId: string;
  historique: Emplacement[];
  sousVue: SousVue;
  formulaireModifie: boolean;
  enAttente: Navigation | null;
  menuModulesOuvert: boolean;
  menuPlusOuvert: boolean;
  // Counts the openings of a module, so that reopening the module shown brings back its list.
  visiteModule: number;
}

export function etatInitial(premierModule: string): EtatNavigation {
  return {
    ecran: "accueil",
    moduleId: premierModule,
    historique: [],
    sousVue: "liste",
    formulaireModifie: false,
    enAttente: null,
    menuModulesOuvert: false,
    menuPlusOuvert: false,
    visiteModule: 0,
  };
}

export function emplacementCourant(etat: EtatNavigation): Emplacement {
  return etat.ecran === "module" ? { ecran: "module", moduleId: etat.moduleId } : { ecran: etat.ecran };
}

const fermerMenus = (etat: EtatNavigation): EtatNavigation => ({
  ...etat,
  menuModulesOuvert: false,
  menuPlusOuvert: false,
});

export function ecranAutorise(cle: CleEcran, permissions: Permissions | null, collaborateur: boolean): boolean {
  const { permission, collaborateur: ouvertAuxCollaborateurs } = REGISTRE_ECRANS[cle].acces;
  if (collaborateur && !ouvertAuxCollaborateurs) return false;
  return !permission || permissions?.[permission] === true;
}

function executer(etat: EtatNavigation, nav: Navigation): EtatNavigation {
  const courant = emplacementCourant(etat);
  const base = { ...fermerMenus(etat), formulaireModifie: false, sousVue: "liste" as const, enAttente: null };
  if (nav.type === "module") {
    return {
      ...base,
      historique: empiler(etat.historique, courant, { ecran: "module", moduleId: nav.moduleId }),
      moduleId: nav.moduleId,
      ecran: "module",
      visiteModule: etat.visiteModule + 1,
    };
  }
  const historique =
    nav.reinitialiser || nav.cle === "accueil" ? [] : empiler(etat.historique, courant, { ecran: nav.cle });
  return { ...base, historique, ecran: nav.cle };
}

// A navigation asked by a menu, a bar or a link: refused silently without the right, held back
// while a record form has unsaved changes.
export function naviguer(
  etat: EtatNavigation,
  nav: Navigation,
  permissions: Permissions | null,
  collaborateur: boolean,
): EtatNavigation {
  if (nav.type === "ecran" && !ecranAutorise(nav.cle, permissions, collaborateur)) return etat;
  if (etat.ecran === "module" && etat.formulaireModifie) return { ...fermerMenus(etat), enAttente: nav };
  return executer(etat, nav);
}

export function continuerSaisie(etat: EtatNavigation): EtatNavigation {
  return { ...etat, enAttente: null };
}

export function quitterSansEnregistrer(etat: EtatNavigation): EtatNavigation {
  const nav = etat.enAttente;
  if (!nav) return etat;
  return executer({ ...etat, enAttente: null, formulaireModifie: false }, nav);
}

export type EtapeRetour = "fermeture" | "sous-vue" | "historique" | "rien";

export interface ContexteRetour {
  // Closes the most recently opened overlay (menu, dialog, sheet, calendar…); false when none is open.
  fermerDessus: () => boolean;
  // Takes the module screen from its form or sheet back to its list; false when the list is shown.
  retourSousVue: (() => boolean) | null;
}

// The single Back shared by every back control: the first step that applies ends it.
export function retour(etat: EtatNavigation, contexte: ContexteRetour): { etat: EtatNavigation; etape: EtapeRetour } {
  if (contexte.fermerDessus()) return { etat, etape: "fermeture" };
  if (etat.ecran === "module" && contexte.retourSousVue?.()) return { etat, etape: "sous-vue" };
  const pile = depiler(etat.historique, emplacementCourant(etat));
  if (!pile) return { etat, etape: "rien" };
  const { precedent, historique } = pile;
  return {
    etat: {
      ...etat,
      historique,
      ecran: precedent.ecran,
      moduleId: precedent.moduleId ?? etat.moduleId,
      sousVue: "liste",
      formulaireModifie: false,
    },
    etape: "historique",
  };
}

export function basculerMenuModules(etat: EtatNavigation): EtatNavigation {
  return { ...etat, menuModulesOuvert: !etat.menuModulesOuvert, menuPlusOuvert: false };
}

export function basculerMenuPlus(etat: EtatNavigation): EtatNavigation {
  return { ...etat, menuPlusOuvert: !etat.menuPlusOuvert, menuModulesOuvert: false };
}

export { fermerMenus };

// Unlocking always lands on the dashboard; where the person came from is kept for Back.
export function apresDeverrouillage(etat: EtatNavigation): EtatNavigation {
  return { ...fermerMenus(etat), ecran: "accueil", enAttente: null, formulaireModifie: false, sousVue: "liste" };
}
