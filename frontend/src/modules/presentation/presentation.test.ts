import { describe, expect, it } from "vitest";
import { MODULES, type Champ } from "../../catalogue/catalogue";
import attendus from "./attendus-catalogue.json";
import { dispositionEtroite, dispositionLarge, formulaireEnLignes, pourcentages } from "./disposition";
import { aide, libelleCourt, libelleCourtSansDevise, presenterChamp } from "./libelles";

const modules = MODULES;
type Cle = keyof typeof attendus.libelles;

describe("form labels of the catalogue", () => {
  it.each(modules.map((m) => [m.id, m] as const))("%s shows the expected short labels", (id, module) => {
    const vus = Object.fromEntries(
      module.champs.map((c) => {
        const p = presenterChamp(c, "FCFA");
        return [c.cle, c.obligatoire ? `${p.label} *` : p.label];
      }),
    );
    expect(vus).toEqual(attendus.libelles[id as Cle]);
  });

  it("derives hints from the parenthesised part, else from the field type", () => {
    const module2 = modules.find((m) => m.id === "module2")!;
    expect(Object.fromEntries(module2.champs.map((c) => [c.cle, aide(c)]))).toEqual({
      code_tarif: "Renseigner : code barème",
      designation: "Renseigner : prestation / point",
      categorie: "Choisir une option",
      cout_revient: "Chiffres uniquement (espaces auto)",
      prix_unitaire: "Chiffres uniquement (espaces auto)",
      marge_unitaire: "Calcul automatique en temps réel",
      unite_mesure: "Choisir une option",
      statut: "Choisir une option",
      observations: "Pose seule / fourni",
    });
  });

  it("follows the organisation's currency in every amount label", () => {
    const champ: Champ = { cle: "prix_unitaire", libelle: "Prix achat unitaire", type: "montant" };
    expect(libelleCourt(champ, "XAF")).toBe("Prix achat unitaire (XAF)");
  });

  it.each([
    ["Points lumineux, circuits & terre", "Points lumineux"],
    ["Prix, remise", "Prix, remise"],
    ["Numéro de la facture", "N° facture"],
    ["Montant total encaissé (FCFA)", "Total encaissé"],
    ["Référence du dossier", "Réf. dossier"],
    ["Date d'expiration du permis", "Fin permis"],
    ["Nombre de jours travaillés", "Nb jours travaillés"],
    ["montant des frais calculés", "Frais calculés"],
    ["Solde calculé", "Solde"],
  ])("shortens %j to %j", (libelle, court) => {
    expect(libelleCourtSansDevise(libelle)).toBe(court);
  });

  it("gives telephone fields a sample international number", () => {
    const tel = presenterChamp({ cle: "telephone", libelle: "Téléphone", type: "texte" }, "FCFA");
    expect(tel.placeholder).toMatch(/^Ex\. \+\d/);
    expect(tel.tooltip).toBe("Téléphone — Renseigner : téléphone");
  });
});

describe("form layout of the catalogue", () => {
  it.each(modules.map((m) => [m.id, m] as const))("%s fills its wide rows as expected", (id, module) => {
    const placements = dispositionLarge(module.champs);
    const lignes: Record<string, number>[] = [];
    for (const p of placements) (lignes[p.ligneIndex] ??= {})[p.cle] = p.pourcentage;
    expect(lignes).toEqual(attendus.lignes[id as Cle]);
  });

  it("pairs on phones only the expected neighbours", () => {
    const paires: string[][] = [];
    for (const module of modules) {
      const largeurs = dispositionEtroite(module.champs, "FCFA");
      module.champs.forEach((c, i) => {
        if (largeurs[i] === "half" && largeurs[i + 1] === "half" && (i === 0 || paires.at(-1)?.[2] !== c.cle)) {
          paires.push([module.id, c.cle, module.champs[i + 1].cle]);
        }
      });
    }
    expect(paires).toEqual(attendus.pairesTelephone);
  });

  it.each([
    [
      [20, 20, 20, 40],
      [20, 20, 20, 40],
    ],
    [
      [20, 20, 20],
      [34, 33, 33],
    ],
    [[30], [100]],
    [
      [10, 20, 20, 20],
      [14, 29, 29, 28],
    ],
    [
      [100, 5, 5],
      [80, 10, 10],
    ],
  ])("shares a row of weights %j as %j", (poids, attendu) => {
    expect(pourcentages(poids)).toEqual(attendu);
    expect(attendu.reduce((s, x) => s + x, 0)).toBe(100);
  });
});

describe("form layout by the form's own width", () => {
  it.each([
    [719, false],
    [720, true],
  ])("%i px → rows %s", (largeur, attendu) => {
    expect(formulaireEnLignes(largeur)).toBe(attendu);
  });
});
