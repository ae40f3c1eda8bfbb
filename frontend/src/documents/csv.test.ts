import { describe, expect, it } from "vitest";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { instantLocal } from "../champs/nouvelle_fiche";
import { citerValeur, completerFiche, decouperLigne, lireCsv, lireNombreCsv, nomFichierCsv, texteCsv } from "./csv";

const module1 = moduleParId("module1") as ModuleDefinition;
const module3 = moduleParId("module3") as ModuleDefinition;

describe("une valeur devient une cellule", () => {
  it.each([
    ["texte simple", "Câble 2,5 mm²", "Câble 2,5 mm²"],
    ["point-virgule", "a;b", '"a;b"'],
    ["guillemets doublés", 'dit "oui"', '"dit ""oui"""'],
    ["saut de ligne", "l1\nl2", '"l1\nl2"'],
    ["nombre", 1250.5, "1250.5"],
    ["nombre négatif", -1500, "-1500"],
    ["texte négatif qui est un nombre", "-1500", "-1500"],
    ["absent", undefined, ""],
    ["formule", "=SOMME(A1:A3)", "'=SOMME(A1:A3)"],
    ["plus non numérique", "+242 06 000", "'+242 06 000"],
    ["tiret non numérique", "-abc", "'-abc"],
    ["arobase", "@cmd", "'@cmd"],
    ["formule avec séparateur", "=A1;B1", '"\'=A1;B1"'],
  ])("%s", (_, valeur, attendu) => expect(citerValeur(valeur)).toBe(attendu));
});

describe("découpage d'une ligne", () => {
  it.each([
    ["a;b;c", ";", ["a", "b", "c"]],
    [' "a;b" ; "dit ""oui""" ;x ', ";", ["a;b", 'dit "oui"', "x"]],
    ["a,b", ",", ["a", "b"]],
    ["a;;", ";", ["a", "", ""]],
  ])("%j", (ligne, sep, attendu) => expect(decouperLigne(ligne, sep)).toEqual(attendu));
});

it.each([
  ["1 250,50", 1250.5],
  ["1\u00a0250", 1250],
  ["abc", 0],
  ["", 0],
  ["-12.5", -12.5],
])("nombre lu dans %j", (cellule, n) => expect(lireNombreCsv(cellule)).toBe(n));

describe("export", () => {
  it("BOM, libellés, point-virgule, CRLF et rien après la dernière ligne", () => {
    const texte = texteCsv(module3, [
      { id: "x", designation: "Câble; 3G2,5", stock_actuel: 4, prix_unitaire: 1250.5, cree_le: "2026" },
    ]);
    const lignes = texte.split("\r\n");
    expect(texte.startsWith("\uFEFFCode matériel;Câble / Disjoncteur / Prise;Famille;")).toBe(true);
    expect(lignes).toHaveLength(2);
    expect(lignes[1]).toBe(';"Câble; 3G2,5";;4;;1250.5;;;');
    expect(texte).not.toContain("2026");
  });

  it("nom du fichier avec la date du jour", () => {
    expect(nomFichierCsv(module1, instantLocal(new Date(2026, 11, 3).getTime()))).toBe("module1-03-12-2026.csv");
  });
});

describe("import", () => {
  it("un export se relit : libellés, nombres, textes cités, apostrophe retirée", () => {
    const texte = texteCsv(module1, [
      {
        id: "a",
        numero_chantier: "CHA-1",
        nom_client: 'M. "Ngoma"; fils',
        quantite: 3,
        prix_unitaire: 1250.5,
        observations: "=x",
      },
    ]);
    const lu = lireCsv(module1, texte);
    expect(lu.ok && lu.lignes[0]).toMatchObject({
      est_exemple: false,
      numero_chantier: "CHA-1",
      nom_client: 'M. "Ngoma"; fils',
      quantite: 3,
      prix_unitaire: 1250.5,
      observations: "=x",
    });
  });

  it.each([
    [
      "clés, casse ignorée, colonne inconnue écartée",
      "NUMERO_chantier;inconnue;quantite\nCHA-9;zz;abc",
      { numero_chantier: "CHA-9", quantite: 0 },
    ],
    [
      "virgule sans point-virgule dans l'en-tête",
      'numero_chantier,prix_unitaire\nCHA-2,"1 250,50"',
      { numero_chantier: "CHA-2", prix_unitaire: 1250.5 },
    ],
    ["point-virgule l'emporte", "numero_chantier,x;nom_client\nA,z;B,C", { nom_client: "B,C" }],
    ["ligne courte : champ absent", "numero_chantier;nom_client\nA", { numero_chantier: "A" }],
  ])("%s", (_, texte, attendu) => {
    const lu = lireCsv(module1, texte);
    expect(lu.ok && lu.lignes).toEqual([{ est_exemple: false, ...attendu }]);
  });

  it.each(["", "\uFEFFnumero_chantier;nom_client\r\n", "numero_chantier\n  \n"])(
    "sans ligne de données : %j",
    (texte) =>
      expect(lireCsv(module1, texte)).toEqual({
        ok: false,
        message: "Le fichier CSV ne contient aucune donnée à importer.",
      }),
  );

  it("complète : calculés recalculés, valeurs automatiques des champs vides seulement", () => {
    const instant = instantLocal(new Date(2026, 11, 13, 10, 0, 0, 42).getTime());
    const fiche = completerFiche(
      module1,
      {
        numero_chantier: "",
        date_fin_prevue: "01/01/2027",
        quantite: 2,
        prix_unitaire: 1000,
        montant_total: 5,
        montant_verse: 500,
      },
      instant,
    );
    expect(fiche).toMatchObject({
      numero_chantier: `CHA-2026-${String(instant.ms % 10000).padStart(4, "0")}`,
      date_debut: "13/12/2026",
      date_fin_prevue: "01/01/2027",
      montant_total: 2000,
      reste_a_payer: 1500,
    });
    expect(fiche.nom_client).toBeUndefined();
  });
});
