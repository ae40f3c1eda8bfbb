import { describe, expect, it } from "vitest";
import type { Fiche } from "../donnees/port";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { entreeVide, lireEntree, type EntreeAlignement } from "../modules/liste/alignement";
import type { Orientation } from "./orientation";
import vEtats from "../../../tests/vecteurs/documents/etats_liste.json";
import { argumentsDocument, colonnesListe, requeteFiche, requeteListe, requeteVierge } from "./requete";

const mod = (id: string) => moduleParId(id) as ModuleDefinition;
const structure = { nomOrganisme: "Élec Plus", devise: "FCFA" };
const ctx = (orientation: Orientation) => ({ structure, orientation, date: "13/12/2026" });

const chantier: Fiche = {
  id: "0123456789abcdef",
  numero_chantier: "CHA-2026-0001",
  nom_client: "  M. Mpika  ",
  quantite: 2,
  prix_unitaire: 240000,
  montant_total: 480000,
  observations: "",
};

describe("fiche", () => {
  it("portrait : une paire par champ, montants formatés, vide en tiret, référence", () => {
    const r = requeteFiche(mod("module1"), chantier, ctx("portrait"));
    expect(r).toMatchObject({
      titre: "Chantier électrique",
      reference: "CHA-2026-0001",
      entetes: ["Rubrique", "Information enregistrée"],
      alignements: ["left", "left"],
      largeursColonnes: [34, 66],
      signable: true,
      orientation: "portrait",
    });
    expect(r.lignes).toHaveLength(14);
    expect(r.lignes[0]).toEqual(["N° devis / chantier", "CHA-2026-0001"]);
    expect(r.lignes[3]).toEqual(["Client / Propriétaire", "M. Mpika"]);
    expect(r.lignes[8]).toEqual(["Total devis / facture", "480 000 FCFA"]);
    expect(r.lignes[13]).toEqual(["Points lumineux, circuits & terre", "—"]);
    expect(r.ligneTotaux).toBeUndefined();
  });

  it.each([
    ["module2", 5, ["Tarif unitaire facturé", "0 FCFA", "", ""]],
    ["module1", 7, ["Nb tranches / lots", "—", "Points lumineux, circuits & terre", "—"]],
  ])("paysage %s : %i lignes de deux paires", (id, n, derniere) => {
    const r = requeteFiche(mod(id), { id: "x" }, ctx("landscape"));
    expect(r.entetes).toEqual(["Rubrique", "Information", "Rubrique", "Information"]);
    expect(r.largeursColonnes).toEqual([19, 31, 19, 31]);
    expect(r.lignes).toHaveLength(n);
    expect(r.lignes[n - 1]).toEqual(derniere);
  });

  it.each([
    ["première colonne absente : début de l'id", { id: "abcdef0123" }, "abcdef01"],
    ["première colonne vide : pas de référence", { id: "abcdef0123", numero_chantier: "" }, undefined],
  ])("%s", (_, fiche, ref) => expect(requeteFiche(mod("module1"), fiche, ctx("portrait")).reference).toBe(ref));
});

describe("état de liste", () => {
  const deux: Fiche[] = [chantier, { id: "b", numero_chantier: "CHA-2", prix_unitaire: "abc", montant_total: 1234.5 }];

  it.each([
    [
      "module1",
      "portrait",
      ["numero_chantier", "date_debut", "nom_client", "type_batiment", "travaux_prevus", "montant_total"],
    ],
    [
      "module1",
      "landscape",
      [
        "numero_chantier",
        "date_debut",
        "nom_client",
        "type_batiment",
        "travaux_prevus",
        "montant_total",
        "date_fin_prevue",
        "quantite",
        "prix_unitaire",
      ],
    ],
    [
      "module2",
      "landscape",
      [
        "code_tarif",
        "designation",
        "categorie",
        "cout_revient",
        "prix_unitaire",
        "marge_unitaire",
        "unite_mesure",
        "statut",
      ],
    ],
    [
      "module4",
      "landscape",
      ["code_contact", "nom_complet", "categorie_contact", "telephone", "quartier_adresse", "statut", "puissance_info"],
    ],
  ])("colonnes %s en %s", (id, o, attendu) => expect(colonnesListe(mod(id), o as Orientation)).toEqual(attendu));

  it("paysage : cellules, ligne de totaux sur les seules colonnes de montant, densité, pas de référence", () => {
    const r = requeteListe(mod("module1"), deux, "État — Chantiers", entreeVide(), ctx("landscape"));
    expect(r.entetes[0]).toBe("N° devis / chantier");
    expect(r.lignes[0][2]).toBe("  M. Mpika  ");
    expect(r.lignes[1][7]).toBe("");
    expect(r.lignes[1][8]).toBe("0 FCFA");
    expect(r.ligneTotaux).toEqual(["TOTAL (2)", "", "", "", "", "481 235 FCFA", "", "", "240 000 FCFA"]);
    expect(r.densiteTableau).toBe("normal");
    expect(r.reference).toBeUndefined();
    expect(r.alignements).toEqual(["center", "center", "left", "left", "left", "right", "center", "right", "right"]);
  });

  it.each([
    ["un seul enregistrement : référence, pas de totaux", "module1", [chantier], "CHA-2026-0001", false],
    ["contacts : jamais de totaux", "module4", [{ id: "a" }, { id: "b" }], undefined, false],
    ["deux caisses : totaux", "module5", [{ id: "a" }, { id: "b" }], undefined, true],
  ])("%s", (_, id, fiches, ref, totaux) => {
    const r = requeteListe(mod(id), fiches, "t", entreeVide(), ctx("portrait"));
    expect(r.reference).toBe(ref);
    expect(r.ligneTotaux !== undefined).toBe(totaux);
  });

  it("alignements de la mémoire : cellule, sinon colonne, sinon défaut", () => {
    const entree: EntreeAlignement = {
      densiteGlobale: "confort",
      colonnes: { nom_client: { h: "right", v: "top" } },
      cellules: { "b::nom_client": { h: "center", pad: "compact" }, "__header__::numero_chantier": { h: "left" } },
    };
    const r = requeteListe(mod("module1"), deux, "t", entree, ctx("portrait"));
    expect(r.densiteTableau).toBe("confort");
    expect(r.alignements.slice(0, 3)).toEqual(["left", "center", "right"]);
    expect(r.alignementsEntetes![2]).toEqual({ h: "right", v: "top", pad: "confort" });
    expect(r.alignementsCellules![0][2]).toEqual({ h: "right", v: "top", pad: "confort" });
    expect(r.alignementsCellules![1][2]).toEqual({ h: "center", v: "top", pad: "compact" });
  });
});

describe("fiche vierge", () => {
  it("barèmes en paysage : les huit champs hors calculés, encadrés, dix lignes", () => {
    const r = requeteVierge(mod("module2"), ctx("landscape"));
    expect(r.titre).toBe("Fiche de saisie vierge — " + mod("module2").nom);
    expect(r.entetes).toEqual([
      "Repère",
      ...mod("module2")
        .champs.filter((c) => c.cle !== "marge_unitaire")
        .map((c) => c.libelle),
      "Reporté",
      "Réf. app",
    ]);
    expect(r.lignes).toHaveLength(10);
    expect(r.lignes[9]).toEqual(["10", "", "", "", "", "", "", "", "", "[ ]", ""]);
    expect(r).toMatchObject({ signable: false, densiteTableau: "normal" });
    expect(r.reference).toBeUndefined();
  });

  it("portrait : cinq champs, douze lignes", () => {
    const r = requeteVierge(mod("module1"), ctx("portrait"));
    expect(r.entetes).toHaveLength(8);
    expect(r.lignes).toHaveLength(12);
  });
});

// The host's core composes a statement asked for by its records; both sides answer these cases
// alike (tests/core/documents/etat_liste_test.cpp runs them too).
describe("vecteurs des états demandés par leurs fiches", () => {
  it.each(vEtats.cas.map((c) => [c.nom, c] as const))("%s", (_, c) => {
    const r = requeteListe(mod(c.module), c.fiches as Fiche[], c.titre, lireEntree({ m: c.alignement }, "m"), {
      structure: c.structure,
      orientation: c.orientation as Orientation,
      date: c.dateDocument,
    });
    const { etat, ...requete } = JSON.parse(JSON.stringify(r));
    expect(requete).toEqual(c.attendu);
    expect(etat).toEqual({
      module: c.module,
      ids: c.fiches.map((f) => f.id),
      titre: c.titre,
      orientation: c.orientation,
      dateDocument: c.dateDocument,
      alignement: lireEntree({ m: c.alignement }, "m"),
    });
    expect(argumentsDocument(r)).toEqual({ etat });
    expect(argumentsDocument(requeteVierge(mod(c.module), ctx("portrait")))).toHaveProperty("requete");
  });
});
