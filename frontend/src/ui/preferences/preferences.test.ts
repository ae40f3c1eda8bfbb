import { describe, expect, it } from "vitest";
import { cleAffichage, ecrireAffichage, lireAffichage } from "./affichage-formulaires";
import { stockageMemoire } from "./memoire.test-support";
import { mentionsPays, paysDe } from "./pays";
import { parametresDepuis } from "./structure";
import { lireTheme, themePourCompte } from "./theme";

describe("thème", () => {
  it.each([
    ["sombre", "sombre"],
    ["clair", "clair"],
    ["SOMBRE", "clair"],
    ["{illisible", "clair"],
  ])("lit %s comme %s", (stocke, attendu) => {
    expect(lireTheme(stockageMemoire({ "tavrix-theme": stocke }))).toBe(attendu);
  });

  it("retombe sur clair quand le stockage est inaccessible", () => {
    expect(lireTheme(stockageMemoire({ "tavrix-theme": "sombre" }, true))).toBe("clair");
    expect(lireTheme(null)).toBe("clair");
  });

  it("garde le thème en cours pour le compte qui déverrouille", () => {
    const stockage = stockageMemoire({ "tavrix-theme-b": "clair" });
    expect(themePourCompte(stockage, "sombre", "b")).toBe("sombre");
    expect(stockage.donnees.get("tavrix-theme-b")).toBe("sombre");
  });
});

describe("affichage des formulaires", () => {
  const stocke = (v: object) => JSON.stringify(v);

  it.each([
    ["hauteur 80 bornée à 56", { hauteurChampPx: 80, espacementLibellePx: 8 }, false, [56, 8]],
    ["zéro et texte prennent le défaut", { hauteurChampPx: 0, espacementLibellePx: "12" }, false, [44, 8]],
    ["écart négatif borné à 2", { hauteurChampPx: 48, espacementLibellePx: -3 }, false, [48, 2]],
    ["44/8 sur téléphone deviennent 40/2", { hauteurChampPx: 44, espacementLibellePx: 8 }, true, [40, 2]],
    ["48/8 sur téléphone restent", { hauteurChampPx: 48, espacementLibellePx: 8 }, true, [48, 8]],
    [
      "44/8 choisis exprès restent",
      { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: true },
      true,
      [44, 8],
    ],
  ])("%s", (_, valeur, telephone, [hauteur, ecart]) => {
    const stockage = stockageMemoire({ [cleAffichage(telephone)]: stocke(valeur) });
    expect(lireAffichage(stockage, telephone)).toEqual({ hauteurChampPx: hauteur, espacementLibellePx: ecart });
  });

  it("réécrit le remplacement téléphone dans les deux clés", () => {
    const stockage = stockageMemoire({
      [cleAffichage(true, "u1")]: stocke({ hauteurChampPx: 44, espacementLibellePx: 8 }),
    });
    lireAffichage(stockage, true, "u1");
    for (const cle of [cleAffichage(true), cleAffichage(true, "u1")]) {
      expect(JSON.parse(stockage.donnees.get(cle)!)).toEqual({
        hauteurChampPx: 40,
        espacementLibellePx: 2,
        personnaliseParUtilisateur: false,
        versionSchema: 2,
      });
    }
  });

  it("préfère la copie du compte à celle de l'appareil, et donne les défauts sur JSON illisible", () => {
    const stockage = stockageMemoire({
      [cleAffichage(false)]: stocke({ hauteurChampPx: 50, espacementLibellePx: 10 }),
      [cleAffichage(false, "u1")]: stocke({ hauteurChampPx: 52, espacementLibellePx: 12 }),
      [cleAffichage(false, "u2")]: "{pas du json",
    });
    expect(lireAffichage(stockage, false, "u1").hauteurChampPx).toBe(52);
    expect(lireAffichage(stockage, false, "u2").hauteurChampPx).toBe(50);
    expect(lireAffichage(stockageMemoire({}, true), false)).toEqual({ hauteurChampPx: 44, espacementLibellePx: 8 });
  });

  it("écrit les valeurs bornées dans les deux clés en gardant le choix personnel, et ignore un stockage en panne", () => {
    const stockage = stockageMemoire({ [cleAffichage(false)]: stocke({ personnaliseParUtilisateur: true }) });
    expect(ecrireAffichage(stockage, false, "u1", { hauteurChampPx: 99, espacementLibellePx: 4 })).toEqual({
      hauteurChampPx: 56,
      espacementLibellePx: 4,
    });
    expect(JSON.parse(stockage.donnees.get(cleAffichage(false, "u1"))!).personnaliseParUtilisateur).toBe(true);
    expect(() =>
      ecrireAffichage(stockageMemoire({}, true), false, "u1", { hauteurChampPx: 50, espacementLibellePx: 4 }),
    ).not.toThrow();
  });
});

describe("paramètres et pays", () => {
  it("réécrit la devise et les mentions pour la République démocratique du Congo", () => {
    const pays = paysDe("CD");
    expect([pays.deviseAffichee, mentionsPays(pays)]).toEqual([
      "CDF",
      "République démocratique du Congo\nDevise : CDF (CDF)",
    ]);
    expect(paysDe("ZZ").code).toBe("CG");
  });

  it("pose l'objet enregistré sur les défauts, garde les clés inconnues et écarte les types faux", () => {
    const p = parametresDepuis({
      nomOrganisme: "",
      afficherLogo: "oui",
      logoDataUrl: "data:image/png;base64,AA",
      autre: 3,
    });
    expect(p.nomOrganisme).toBe("");
    expect(p.afficherLogo).toBe(false);
    expect(p.villeSignature).toBe("Brazzaville");
    expect(p.logoDataUrl).toBe("data:image/png;base64,AA");
    expect(p.autre).toBe(3);
  });
});
