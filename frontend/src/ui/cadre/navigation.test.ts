import { describe, expect, it } from "vitest";
import type { Permissions } from "../../donnees/port";
import { PileFermetures } from "./fermetures";
import { HISTORIQUE_MAX } from "./historique";
import type { CleEcran } from "./registre";
import {
  etatInitial,
  naviguer,
  quitterSansEnregistrer,
  retour,
  basculerMenuPlus,
  apresDeverrouillage,
  type EtatNavigation,
  type Navigation,
} from "./navigation";

const tout: Permissions = {
  peutEcrire: true,
  peutSupprimer: true,
  peutGererEquipe: true,
  peutGererParametres: true,
  peutVoirAudit: true,
};
const operateur: Permissions = {
  ...tout,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

const ecran = (cle: CleEcran, reinitialiser = false): Navigation => ({
  type: "ecran",
  cle,
  reinitialiser,
});
const module = (moduleId: string): Navigation => ({ type: "module", moduleId });
const sansDialogue = { fermerDessus: () => false, retourSousVue: null };

function parcours(etapes: Navigation[], permissions = tout): EtatNavigation {
  return etapes.reduce((etat, nav) => naviguer(etat, nav, permissions, false), etatInitial("module1"));
}

function ou(etat: EtatNavigation): string {
  return etat.ecran === "module" ? etat.moduleId : etat.ecran;
}

describe("historique et Retour", () => {
  it("revient dans l'ordre inverse puis ne fait plus rien à l'accueil", () => {
    let etat = parcours([module("module1"), ecran("parametres"), module("module2")]);
    expect(etat.historique.map((e) => e.moduleId ?? e.ecran)).toEqual(["accueil", "module1", "parametres"]);
    const visites: string[] = [];
    for (let i = 0; i < 4; i++) {
      const r = retour(etat, sansDialogue);
      etat = r.etat;
      visites.push(`${ou(etat)}:${r.etape}`);
    }
    expect(visites).toEqual(["parametres:historique", "module1:historique", "accueil:historique", "accueil:rien"]);
  });

  it("n'empile qu'une fois un module ouvert deux fois de suite, mais le rouvre sur sa liste", () => {
    const etat = parcours([module("module1"), module("module1")]);
    expect(etat.historique).toEqual([{ ecran: "accueil" }]);
    expect(etat.visiteModule).toBe(2);
  });

  it("garde les 40 derniers emplacements", () => {
    const etapes = Array.from({ length: 41 }, (_, i) => module(`m${i}`));
    const etat = parcours(etapes);
    expect(etat.historique).toHaveLength(HISTORIQUE_MAX);
    expect(etat.historique[0]).toEqual({ ecran: "module", moduleId: "m0" });
  });

  it("vide l'historique en allant au tableau de bord, avec ou sans demande explicite", () => {
    for (const nav of [ecran("accueil"), ecran("aide", true)]) {
      const etat = parcours([module("module1"), ecran("apropos"), nav]);
      expect(etat.historique).toEqual([]);
    }
  });

  it("ramène à l'accueil depuis un écran secondaire sans historique", () => {
    const etat = { ...parcours([ecran("aide")]), historique: [] };
    expect(ou(retour(etat, sansDialogue).etat)).toBe("accueil");
  });

  // Each step that applies ends Back: what comes after it is not even asked.
  const dansModule = parcours([ecran("aide"), module("module2")]);
  it.each([
    ["un calque ouvert se ferme d'abord", dansModule, true, true, "fermeture", "module2", ["calque"]],
    [
      "puis le formulaire ou la fiche rend la liste",
      dansModule,
      false,
      true,
      "sous-vue",
      "module2",
      ["calque", "sous-vue"],
    ],
    ["puis l'historique", dansModule, false, false, "historique", "aide", ["calque", "sous-vue"]],
    [
      "hors d'un module, pas de sous-vue",
      parcours([ecran("aide"), ecran("apropos")]),
      false,
      true,
      "historique",
      "aide",
      ["calque"],
    ],
  ] as const)("%s", (_, depart, calque, sousVue, etape, arrivee, demandes) => {
    const demandees: string[] = [];
    const r = retour(depart, {
      fermerDessus: () => (demandees.push("calque"), calque),
      retourSousVue: () => (demandees.push("sous-vue"), sousVue),
    });
    expect([r.etape, ou(r.etat), demandees]).toEqual([etape, arrivee, demandes]);
    if (etape !== "historique") expect(r.etat).toBe(depart);
  });
});

describe("pile des fermetures", () => {
  it("ferme le dernier ouvert d'abord ; un calque refermé de lui-même en sort", () => {
    const pile = new PileFermetures();
    const fermes: string[] = [];
    pile.ajouter(() => fermes.push("menu"));
    const retirerCalendrier = pile.ajouter(() => fermes.push("calendrier"));
    pile.ajouter(() => fermes.push("dialogue"));
    retirerCalendrier();
    const suite = [pile.fermerDessus(), pile.fermerDessus(), pile.fermerDessus()];
    expect([fermes, suite]).toEqual([
      ["dialogue", "menu"],
      [true, true, false],
    ]);
  });
});

describe("droits d'accès aux écrans", () => {
  it("laisse un opérateur où il est quand il demande le journal, l'équipe ou les paramètres", () => {
    const depart = parcours([module("module3")], operateur);
    for (const cle of ["journal", "equipe", "parametres"] as const) {
      expect(naviguer(depart, ecran(cle), operateur, false)).toBe(depart);
    }
  });

  it("ne les ouvre jamais dans le navigateur d'un collaborateur", () => {
    const depart = etatInitial("module1");
    expect(naviguer(depart, ecran("journal"), tout, true)).toBe(depart);
    expect(naviguer(depart, ecran("apropos"), tout, true).ecran).toBe("apropos");
  });
});

describe("formulaire non enregistré", () => {
  const modifie = { ...parcours([module("module1")]), formulaireModifie: true };

  it.each([
    ["un autre module", module("module2"), "module2"],
    ["un écran secondaire", ecran("aide"), "aide"],
  ])("retient l'accès à %s puis l'exécute sur « Quitter sans enregistrer »", (_, nav, arrivee) => {
    const retenu = naviguer(modifie, nav, tout, false);
    expect(ou(retenu)).toBe("module1");
    expect(retenu.enAttente).toEqual(nav);
    const parti = quitterSansEnregistrer(retenu);
    expect([ou(parti), parti.formulaireModifie, parti.enAttente]).toEqual([arrivee, false, null]);
  });

  it("refuse d'abord sans droit, sans ouvrir le dialogue", () => {
    expect(naviguer(modifie, ecran("journal"), operateur, false)).toBe(modifie);
  });
});

describe("verrouillage puis déverrouillage", () => {
  it("revient au tableau de bord en gardant l'historique d'avant le verrou", () => {
    const avant = basculerMenuPlus(parcours([module("module1"), ecran("aide")]));
    const apres = apresDeverrouillage(avant);
    expect([apres.ecran, apres.menuPlusOuvert, apres.historique]).toEqual(["accueil", false, avant.historique]);
  });
});
