import { describe, expect, it } from "vitest";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { instantLocal } from "../champs/nouvelle_fiche";
import vCsv from "../../../tests/vecteurs/csv.json";
import { citerValeur, completerFiche, lireCsv, lireNombreCsv, nomFichierCsv, texteCsv } from "./csv";

const module1 = moduleParId("module1") as ModuleDefinition;
const module3 = moduleParId("module3") as ModuleDefinition;

// The shared vectors: the core reads and writes CSV by the same rules.
describe("une valeur devient une cellule", () => {
  it.each(vCsv.cellules.map((c) => [c.cas, c.valeur, c.cellule] as const))("%s", (_, valeur, attendu) =>
    expect(citerValeur(valeur)).toBe(attendu),
  );
});

it.each(vCsv.nombres.map((n) => [n.cellule, n.nombre] as const))("nombre lu dans %j", (cellule, n) =>
  expect(lireNombreCsv(cellule)).toBe(n),
);

describe("fichiers lus", () => {
  it.each(vCsv.imports.map((c) => [c.cas, c] as const))("%s", (_, c) => {
    const lu = lireCsv(moduleParId(c.module) as ModuleDefinition, c.texte);
    if ("message" in c) expect(lu).toEqual({ ok: false, message: c.message });
    else expect(lu).toEqual({ ok: true, lignes: c.lignes!.map((l) => ({ est_exemple: false, ...l })) });
  });

  it("un export relu rend chaque texte tel qu'il était", () => {
    const fiches = vCsv.aller_retour.map((nom_client, i) => ({ id: String(i), nom_client }));
    const lu = lireCsv(module1, texteCsv(module1, fiches));
    expect(lu.ok && lu.lignes.map((l) => l.nom_client)).toEqual(vCsv.aller_retour);
  });
});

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
