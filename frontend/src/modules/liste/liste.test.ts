import { describe, expect, it } from "vitest";
import type { Fiche } from "../../donnees/port";
import { moduleAffiche, MODULES } from "../../catalogue/catalogue";
import {
  appliquerReglage,
  entreeVide,
  horizontalParDefaut,
  lireEntree,
  nombrePersonnalisations,
  reglageActif,
  styleCellule,
} from "./alignement";
import {
  colonnesTelephone,
  couleurBadge,
  enteteCourt,
  indicateursAffiches,
  libelleFiche,
  ligneCompte,
  totauxColonnes,
} from "./affichage";
import { MARGE_LIGNES, plageAutour, plageEnVue } from "./plage";
import { basculerTri, filtrer, trier, trierParModification, TOUS } from "./visibles";

const module1 = moduleAffiche("module1");
const fiche = (id: string, valeurs: Record<string, unknown> = {}): Fiche => ({ id, ...valeurs });

describe("search and filter", () => {
  const fiches = [
    fiche("a", { designation: "Point lumineux Électrique", statut: "Tarif actif" }),
    fiche("b", { designation: "Tableau", statut: "Archivé", cree_le: "2026-11-20T10:00:00.000Z" }),
    fiche("c", { designation: "Prise", statut: "Tarif actif", quantite: 12 }),
  ];
  it.each([
    ["electrique", TOUS, ["a"]],
    ["  ÉLECTRIQUE ", TOUS, ["a"]],
    ["2026-11-20", TOUS, ["b"]],
    ["c", TOUS, ["a", "b", "c"]],
    ["12", TOUS, ["c"]],
    ["", "Tarif actif", ["a", "c"]],
    ["tableau", "Tarif actif", []],
    ["", "Rupture", []],
  ])("search %j with filter %j keeps %j", (recherche, filtre, ids) => {
    expect(filtrer(fiches, filtre, recherche).map((f) => f.id)).toEqual(ids);
  });
});

describe("sort", () => {
  it("compares dates as year-month-day, descending puts the later first", () => {
    const fiches = [
      fiche("nov", { date_debut: "25/11/2026" }),
      fiche("fev", { date_debut: "10/02/2027" }),
      fiche("jan", { date_debut: "05/01/2027" }),
      fiche("x", { date_debut: "bientôt" }),
      fiche("mar", { date_debut: "02/03/2027" }),
    ];
    expect(trier(fiches, module1, "date_debut", "desc").map((f) => f.id)).toEqual(["x", "mar", "fev", "jan", "nov"]);
    expect(trier(fiches, module1, "date_debut", "asc").map((f) => f.id)).toEqual(["nov", "jan", "fev", "mar", "x"]);
  });

  it("compares amounts and counts as numbers, empty as 0, keeping ties in loaded order both ways", () => {
    const fiches = [
      fiche("a", { montant_total: 9000 }),
      fiche("b", { montant_total: 100000 }),
      fiche("c", { montant_total: "" }),
      fiche("d", { montant_total: 9000 }),
    ];
    expect(trier(fiches, module1, "montant_total", "asc").map((f) => f.id)).toEqual(["c", "a", "d", "b"]);
    expect(trier(fiches, module1, "montant_total", "desc").map((f) => f.id)).toEqual(["b", "a", "d", "c"]);
  });

  it("uses French collation and keeps ties in loaded order in both directions", () => {
    const fiches = [
      fiche("1", { nom_client: "élise" }),
      fiche("2", { nom_client: "Zoé" }),
      fiche("3", { nom_client: "Eric" }),
      fiche("4", { nom_client: "élise" }),
    ];
    expect(trier(fiches, module1, "nom_client", "asc").map((f) => f.id)).toEqual(["1", "4", "3", "2"]);
    expect(trier(fiches, module1, "nom_client", "desc").map((f) => f.id)).toEqual(["2", "3", "1", "4"]);
  });

  it("loads the most recently changed first, ties in loaded order, undated last", () => {
    const fiches = [
      fiche("a", { modifie_le: "2026-12-01T10:00:00.000Z" }),
      fiche("sans"),
      fiche("b", { modifie_le: "2026-12-13T08:00:00.000Z" }),
      fiche("c", { modifie_le: "2026-12-01T10:00:00.000Z" }),
    ];
    expect(trierParModification(fiches).map((f) => f.id)).toEqual(["b", "a", "c", "sans"]);
  });

  it("toggles the direction on the same header and starts ascending on another", () => {
    expect(basculerTri("date_debut", "desc", "date_debut")).toEqual({ colonne: "date_debut", sens: "asc" });
    expect(basculerTri("date_debut", "asc", "nom_client")).toEqual({ colonne: "nom_client", sens: "asc" });
  });
});

describe("rows drawn", () => {
  it.each([
    ["the list's top in view", { haut: -300, bas: 500 }, { debut: 0, fin: 13 + MARGE_LIGNES }],
    ["scrolled 100 rows down", { haut: 4000, bas: 4800 }, { debut: 100 - MARGE_LIGNES, fin: 120 + MARGE_LIGNES }],
    ["half a row counts as a row", { haut: 4020, bas: 4820 }, { debut: 100 - MARGE_LIGNES, fin: 121 + MARGE_LIGNES }],
    ["the list entirely below the view", { haut: -2000, bas: -1200 }, { debut: 0, fin: 0 }],
  ])("%s", (_, vue, attendue) => {
    expect(plageEnVue({ hauteurLigne: 40, ...vue })).toEqual(attendue);
  });

  it.each([
    ["a row well inside stays as it is", 30, { debut: 20, fin: 60 }],
    ["Tab onto the last row drawn draws the next ones", 59, { debut: 20, fin: 60 + MARGE_LIGNES }],
    ["Shift+Tab onto the first row drawn draws those above", 20, { debut: 20 - MARGE_LIGNES, fin: 60 }],
  ])("%s", (_, index, attendue) => {
    const plage = { debut: 20, fin: 60 };
    expect(plageAutour(plage, index)).toEqual(attendue);
    if (attendue.debut === 20 && attendue.fin === 60) expect(plageAutour(plage, index)).toBe(plage);
  });
});

describe("figures and totals", () => {
  const exemples = [1, 2, 3].map((i) =>
    fiche(`ex${i}`, { est_exemple: true, montant_total: 100000, reste_a_payer: 1, statut: "Devis validé / Saignées" }),
  );
  const reelle = fiche("r", {
    est_exemple: false,
    montant_total: 200000,
    reste_a_payer: 0,
    statut: "Tirage câbles en cours",
  });

  it("counts only real records when any is visible, and all records otherwise", () => {
    expect(indicateursAffiches(module1, [...exemples, reelle], "FCFA").map((i) => i.valeur)).toEqual([
      "200 000 FCFA",
      "0 FCFA",
      "0",
      "1",
    ]);
    expect(indicateursAffiches(module1, exemples, "FCFA").map((i) => i.valeur)).toEqual([
      "300 000 FCFA",
      "3 FCFA",
      "3",
      "3",
    ]);
  });

  it("skips a cancelled record in amount sums but not another case of it", () => {
    const fiches = [
      fiche("a", { statut: "Annulée", montant_total: 5 }),
      fiche("b", { statut: "annulée", montant_total: 7 }),
    ];
    expect(indicateursAffiches(module1, fiches, "FCFA")[0].valeur).toBe("7 FCFA");
  });

  it("sums every visible row in the phone totals, skipping non-numbers", () => {
    expect(totauxColonnes([...exemples, reelle, fiche("z", { montant_total: "abc" })], ["montant_total"])).toEqual({
      montant_total: 500000,
    });
    expect(
      totauxColonnes([fiche("a", { montant_total: 0.105 }), fiche("b", { montant_total: 0.2 })], ["montant_total"]),
    ).toEqual({ montant_total: 0.31 });
  });

  it("writes the header line", () => {
    expect(ligneCompte(0, false, true)).toBe("0 élément");
    expect(ligneCompte(1, false, true)).toBe("1 élément");
    expect(ligneCompte(3, true, false)).toBe("3 éléments (exemples) · Lecture seule");
  });
});

describe("badges, labels and phone columns", () => {
  it.each([
    ["Devis validé / Saignées", "vert"],
    ["Tarif actif", "vert"],
    ["Partenaire actif", "vert"],
    ["Tirage câbles en cours", "orange"],
    ["Stock bas à racheter", "orange"],
    ["Justificatif en attente", "orange"],
    ["Archivé", "gris"],
    ["Annulée", "rouge"],
    ["Rupture", "bleu"],
    ["Client fidèle", "bleu"],
  ])("%s is %s", (statut, couleur) => expect(couleurBadge(statut)).toBe(couleur));

  it.each([
    ["module1", { numero_chantier: " CHA-1 " }, "CHA-1"],
    ["module2", { code_tarif: "BAR-1", designation: "Spot" }, "Spot"],
    ["module4", { code_contact: "CLI-1", nom_complet: "M. Mpika" }, "M. Mpika"],
    ["module5", { numero_piece: "CAI-1", libelle_operation: "Achat" }, "CAI-1"],
    ["module5", { numero_piece: "  " }, "id-1"],
  ])("%s record label of %j is %j", (id, valeurs, attendu) => {
    expect(libelleFiche(moduleAffiche(id), fiche("id-1", valeurs))).toBe(attendu);
  });

  it("chooses three phone columns and short headers per module", () => {
    const vus = MODULES.map((m) => [
      colonnesTelephone(m),
      colonnesTelephone(m).map((c) => enteteCourt(m.champs.find((x) => x.cle === c)!.libelle)),
    ]);
    expect(vus).toEqual([
      [
        ["numero_chantier", "date_debut", "montant_total"],
        ["Réf.", "Date", "Total"],
      ],
      [
        ["code_tarif", "designation", "cout_revient"],
        ["Code barème", "Prestation", "Coût"],
      ],
      [
        ["code_article", "designation", "prix_unitaire"],
        ["Code matériel", "Câble", "Prix"],
      ],
      [
        ["code_contact", "nom_complet", "statut"],
        ["Code fiche", "Nom / Raison", "Relation"],
      ],
      [
        ["numero_piece", "date_operation", "montant_entree"],
        ["Réf.", "Date", "Entrée caisse"],
      ],
    ]);
  });
});

describe("table alignment", () => {
  const champ = (cle: string, type: "texte" | "montant" | "date" | "calcule" = "texte") => ({
    cle,
    libelle: cle,
    type,
  });
  it.each([
    [champ("prix_unitaire", "montant"), "right"],
    [champ("code_tarif"), "right"],
    [champ("numero_chantier"), "center"],
    [champ("date_debut", "date"), "center"],
    [champ("montant_total", "calcule"), "right"],
    [champ("nom_client"), "left"],
  ] as const)("defaults %j to %s", (c, h) => expect(horizontalParDefaut(c)).toBe(h));

  it("reads stored entries item by item, dropping what is invalid", () => {
    const entree = lireEntree(
      {
        module1: {
          densiteGlobale: "énorme",
          colonnes: { nom_client: { h: "right", v: "sideways" }, x: 3 },
          cellules: { "a::nom_client": { pad: "confort" } },
        },
      },
      "module1",
    );
    expect(entree).toEqual({
      densiteGlobale: "normal",
      colonnes: { nom_client: { h: "right" } },
      cellules: { "a::nom_client": { pad: "confort" } },
    });
    expect(lireEntree("n'importe quoi", "module1")).toEqual(entreeVide());
  });

  it("prefers the cell's setting over the column's over the default, and counts customisations", () => {
    let entree = appliquerReglage(entreeVide(), { idLigne: "a", colonne: "nom_client" }, "colonne", { h: "center" });
    entree = appliquerReglage(entree, { idLigne: "a", colonne: "nom_client" }, "cellule", { h: "right" });
    entree = appliquerReglage(entree, null, "cellule", { pad: "compact" });
    const c = champ("nom_client");
    expect(styleCellule(entree, c, "a")).toEqual({ h: "right", v: "middle", pad: "compact" });
    expect(styleCellule(entree, c, "b")).toEqual({ h: "center", v: "middle", pad: "compact" });
    // A second change to the same cell or column adds to the first one.
    entree = appliquerReglage(entree, { idLigne: "a", colonne: "nom_client" }, "cellule", { v: "bottom" });
    entree = appliquerReglage(entree, { idLigne: "b", colonne: "nom_client" }, "colonne", { pad: "confort" });
    expect(styleCellule(entree, c, "a")).toEqual({ h: "right", v: "bottom", pad: "confort" });
    expect(styleCellule(entree, c, "b")).toEqual({ h: "center", v: "middle", pad: "confort" });
    expect(nombrePersonnalisations(entree)).toBe(3);
  });

  it("shows as chosen the target's look in the scope a change would go to", () => {
    let entree = appliquerReglage(entreeVide(), { idLigne: "a", colonne: "nom_client" }, "colonne", { h: "center" });
    entree = appliquerReglage(entree, { idLigne: "a", colonne: "nom_client" }, "cellule", { h: "right", v: "top" });
    entree = appliquerReglage(entree, null, "cellule", { pad: "confort" });
    const c = champ("nom_client");
    expect(reglageActif(entree, c, { idLigne: "a" }, "cellule")).toEqual({ h: "right", v: "top", pad: "confort" });
    expect(reglageActif(entree, c, { idLigne: "a" }, "colonne")).toEqual({ h: "center", v: "middle", pad: "confort" });
    expect(reglageActif(entree, c, null, "cellule")).toEqual({ pad: "confort" });
  });
});
