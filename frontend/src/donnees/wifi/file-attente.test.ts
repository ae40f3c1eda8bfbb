import { describe, expect, it } from "vitest";
import { stockageMemoire } from "../../ui/preferences/memoire.test-support";
import type { Stockage } from "../../ui/preferences/stockage";
import { CLE_FILE, FileAttente, type OperationEnAttente } from "./file-attente";

const op = (op_uuid: string, identifiant: string): OperationEnAttente => ({
  op_uuid,
  type: "delete",
  table: "caisse_elec",
  id: op_uuid,
  cree_le: "2026-12-14T10:00:00.000Z",
  identifiant,
});

describe("file d'attente gardée sur l'appareil", () => {
  it("se retrouve à la page suivante, par compte, et s'efface vide", () => {
    const local = stockageMemoire();
    const file = new FileAttente(local);
    expect(file.ajouter(op("1", "marie"))).toBe(true);
    expect(file.ajouter(op("2", "paul"))).toBe(true);
    const relue = new FileAttente(local);
    expect(relue.de("marie").map((o) => o.op_uuid)).toEqual(["1"]);
    expect(relue.abandonner("marie")).toBe(true);
    expect(new FileAttente(local).operations.map((o) => o.op_uuid)).toEqual(["2"]);
    relue.remplacer([]);
    expect(local.getItem(CLE_FILE)).toBeNull();
  });

  it("dit quand le navigateur refuse de la garder, et la tient dans l'onglet", () => {
    const plein: Stockage = {
      getItem: () => null,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
      removeItem: () => undefined,
    };
    const file = new FileAttente(plein);
    expect(file.ajouter(op("1", "marie"))).toBe(false);
    expect(file.de("marie")).toHaveLength(1);
  });
});
