import { describe, expect, it } from "vitest";
import { stockageMemoire } from "../../ui/preferences/memoire.test-support";
import type { Stockage } from "../../ui/preferences/stockage";
import type { Fiche } from "../port";
import { cleFichesFormation, FichesFormation, MESSAGE_MEMOIRE_FORMATION } from "./fiches-formation";

const AVANT = "2026-12-01T08:00:00.000Z";
const MAINTENANT = "2026-12-13T10:30:00.000Z";

function fichesDe(identifiant: string, stockage: Stockage, uuids = ["uuid-1", "uuid-2", "uuid-3"]) {
  const reste = [...uuids];
  return new FichesFormation(
    stockage,
    identifiant,
    () => MAINTENANT,
    () => reste.shift()!,
  );
}

const stockee: Fiche = {
  id: "f1",
  op_uuid: "op-ancien",
  libelle_operation: "Câble",
  montant_entree: 1000,
  version_enregistrement: 3,
  cree_le: AVANT,
  modifie_le: AVANT,
  est_formation: true,
};

describe("fiches d'entraînement d'un compte sur le téléphone", () => {
  it.each([
    [
      "nouvelle fiche : identifiants tirés, version 1, créée maintenant",
      { libelle_operation: "Avance", est_exemple: false },
      undefined,
      { id: "uuid-1", op_uuid: "uuid-2", version_enregistrement: 1, cree_le: MAINTENANT, est_exemple: false },
    ],
    [
      "modification : au-dessus de la version gardée, création d'origine, valeurs non données gardées",
      { id: "f1", libelle_operation: "Câble 2,5" },
      3,
      { id: "f1", op_uuid: "uuid-1", version_enregistrement: 4, cree_le: AVANT, montant_entree: 1000 },
    ],
    [
      "modification partie d'une version plus récente que la gardée",
      { id: "f1", libelle_operation: "Câble 2,5" },
      7,
      { version_enregistrement: 8 },
    ],
    [
      "le tampon ne vient jamais du formulaire ; un identifiant d'opération donné est gardé",
      {
        id: "f1",
        op_uuid: "op-donne",
        version_enregistrement: 99,
        cree_le: "hier",
        modifie_le: "hier",
        est_formation: false,
      },
      undefined,
      { op_uuid: "op-donne", version_enregistrement: 4, cree_le: AVANT },
    ],
    [
      "un identifiant inconnu fait une nouvelle fiche à la version 1",
      { id: "f9", libelle_operation: "Ailleurs" },
      5,
      { id: "f9", version_enregistrement: 1, cree_le: MAINTENANT },
    ],
  ])("%s", (_cas, valeurs, versionBase, attendu) => {
    const stockage = stockageMemoire({ [cleFichesFormation("marie")]: JSON.stringify({ caisse_elec: [stockee] }) });
    const fiche = fichesDe("marie", stockage).enregistrer("caisse_elec", valeurs, versionBase);
    expect(fiche).toMatchObject({ ...attendu, modifie_le: MAINTENANT, est_formation: true });
    // What the save answers is what the list reads back, and the other record is still there.
    const relues = fichesDe("marie", stockage).lire("caisse_elec");
    expect(relues.find((f) => f.id === fiche.id)).toEqual(fiche);
    expect(relues.map((f) => f.id).sort()).toEqual([...new Set(["f1", fiche.id])].sort());
  });

  it("une nouvelle fiche vient en tête, et chaque compte ne voit que les siennes", () => {
    const stockage = stockageMemoire();
    fichesDe("marie", stockage, ["a", "op-a"]).enregistrer("caisse_elec", { libelle_operation: "Première" });
    fichesDe("marie", stockage, ["b", "op-b"]).enregistrer("caisse_elec", { libelle_operation: "Seconde" });
    expect(
      fichesDe("marie", stockage)
        .lire("caisse_elec")
        .map((f) => f.id),
    ).toEqual(["b", "a"]);
    expect(fichesDe("paul", stockage).lire("caisse_elec")).toEqual([]);
    expect(fichesDe("marie", stockage).lire("chantiers_devis")).toEqual([]);
  });

  it.each([
    ["rien", null],
    ["du texte illisible", "{pas du json"],
    ["un tableau", "[]"],
    ["une table qui n'est pas une liste", JSON.stringify({ caisse_elec: { id: "f1" } })],
  ])("une valeur gardée illisible (%s) compte comme aucun entraînement", (_cas, texte) => {
    const stockage = stockageMemoire(texte === null ? {} : { [cleFichesFormation("marie")]: texte });
    expect(fichesDe("marie", stockage).lire("caisse_elec")).toEqual([]);
  });

  it("laisse de côté les entrées sans identifiant", () => {
    const stockage = stockageMemoire({
      [cleFichesFormation("marie")]: JSON.stringify({ caisse_elec: [stockee, { libelle_operation: "Sans id" }, 3] }),
    });
    expect(fichesDe("marie", stockage).lire("caisse_elec")).toEqual([stockee]);
  });

  it("supprime les fiches nommées et elles seules, et compte ce qui est parti", () => {
    const stockage = stockageMemoire({
      [cleFichesFormation("marie")]: JSON.stringify({ caisse_elec: [stockee, { ...stockee, id: "f2" }] }),
    });
    const fiches = fichesDe("marie", stockage);
    expect(fiches.supprimer("caisse_elec", ["f2", "inconnue"])).toBe(1);
    expect(fiches.supprimer("caisse_elec", ["inconnue"])).toBe(0);
    expect(fiches.lire("caisse_elec").map((f) => f.id)).toEqual(["f1"]);
  });

  it("dit qu'une mémoire pleine ou absente n'a rien enregistré", () => {
    const avant = JSON.stringify({ caisse_elec: [stockee] });
    const plein: Stockage = {
      getItem: () => avant,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
      removeItem: () => undefined,
    };
    expect(() => fichesDe("marie", plein).enregistrer("caisse_elec", { libelle_operation: "Perdue" })).toThrow(
      MESSAGE_MEMOIRE_FORMATION,
    );
    expect(() => fichesDe("marie", plein).supprimer("caisse_elec", ["f1"])).toThrow(MESSAGE_MEMOIRE_FORMATION);
    expect(() => new FichesFormation(null, "marie").enregistrer("caisse_elec", {})).toThrow(MESSAGE_MEMOIRE_FORMATION);
  });
});
