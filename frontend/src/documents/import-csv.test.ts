import { describe, expect, it } from "vitest";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { importerCsv } from "./import-csv";

const module5 = moduleParId("module5") as ModuleDefinition;
const fichier = (contenu: string | Uint8Array) => new Blob([contenu as BlobPart]);

function enregistreur(echoue: (v: Record<string, unknown>) => boolean = () => false) {
  const enregistrees: Record<string, unknown>[] = [];
  return {
    enregistrees,
    enregistrer: async (v: Record<string, unknown>) => {
      if (echoue(v)) throw new Error("refusé");
      enregistrees.push(v);
    },
  };
}

describe("import CSV", () => {
  it("une ligne refusée est sautée et non comptée, les autres restent", async () => {
    const e = enregistreur((v) => v.numero_piece === "CAI-2");
    const message = await importerCsv(
      module5,
      fichier("numero_piece;montant_entree\nCAI-1;1 000\nCAI-2;5\nCAI-3;abc"),
      { peutEcrire: true, enregistrer: e.enregistrer },
    );
    expect(message).toBe("2 ligne(s) importée(s) depuis le fichier CSV.");
    expect(e.enregistrees.map((v) => [v.numero_piece, v.montant_entree, v.est_exemple])).toEqual([
      ["CAI-1", 1000, false],
      ["CAI-3", 0, false],
    ]);
    expect(e.enregistrees[0].date_operation).toMatch(/^\d\d\/\d\d\/\d{4}$/);
  });

  it.each([
    ["un lecteur, sans rien lire", false, fichier("numero_piece\nCAI-1"), "Rôle Lecteur : import CSV refusé."],
    [
      "un fichier qui n'est pas UTF-8",
      true,
      fichier(new Uint8Array([0x6e, 0x3b, 0x0a, 0xe9, 0xe9])),
      "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
    ],
    [
      "un en-tête seul",
      true,
      fichier("\uFEFFnumero_piece;montant_entree\r\n"),
      "Le fichier CSV ne contient aucune donnée à importer.",
    ],
  ])("%s", async (_, peutEcrire, f, attendu) => {
    const e = enregistreur();
    expect(await importerCsv(module5, f, { peutEcrire, enregistrer: e.enregistrer })).toBe(attendu);
    expect(e.enregistrees).toEqual([]);
  });
});
