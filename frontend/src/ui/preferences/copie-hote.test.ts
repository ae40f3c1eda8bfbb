import { describe, expect, it, vi } from "vitest";
import { accorderAuDemarrage, avecCopie, type DepotCopie } from "./copie-hote";
import { stockageMemoire } from "./memoire.test-support";

function depot(copie: Record<string, unknown> = {}) {
  const envois: Record<string, string>[] = [];
  const d: DepotCopie & { envois: typeof envois } = {
    envois,
    lire: vi.fn(async () => copie),
    enregistrer: vi.fn(async (valeurs: Record<string, string>) => void envois.push(valeurs)),
  };
  return d;
}

describe("la copie du stockage de la page chez l'hôte", () => {
  it("une page sans aucune de ses clés reprend celles de la copie, et rien d'autre", async () => {
    const stockage = stockageMemoire({ "autre-site": "x" });
    const hote = depot({ "tavrix-theme": "sombre", "tavrix-draft-a": "{}", etranger: "y", "tavrix-nombre": 3 });
    await accorderAuDemarrage(stockage, hote);
    expect(Object.fromEntries(stockage.donnees)).toEqual({
      "autre-site": "x",
      "tavrix-theme": "sombre",
      "tavrix-draft-a": "{}",
    });
  });

  it("une page qui a déjà ses clés les envoie à l'hôte et ne reprend rien", async () => {
    const stockage = stockageMemoire({ "tavrix-theme": "clair", "autre-site": "x" });
    const hote = depot({ "tavrix-theme": "sombre" });
    await accorderAuDemarrage(stockage, hote);
    expect(hote.lire).not.toHaveBeenCalled();
    expect(hote.envois).toEqual([{ "tavrix-theme": "clair" }]);
    expect(stockage.donnees.get("tavrix-theme")).toBe("clair");
  });

  it("un hôte muet laisse la page telle quelle", async () => {
    const stockage = stockageMemoire();
    const hote = { lire: vi.fn(async () => Promise.reject(new Error("injoignable"))), enregistrer: vi.fn() };
    await accorderAuDemarrage(stockage, hote);
    expect(stockage.donnees.size).toBe(0);
  });

  it("une rafale de changements part en une copie de toutes les clés de la page, une fois qu'elle s'arrête", () => {
    const stockage = stockageMemoire({ "autre-site": "x" });
    const hote = depot();
    const minuteries: (() => void)[] = [];
    const copie = avecCopie(stockage, hote, (action) => minuteries.push(action));
    copie.setItem("autre-site", "z");
    expect(minuteries).toHaveLength(0);
    copie.setItem("tavrix-theme", "sombre");
    copie.setItem("tavrix-draft-a", '{"nom":"Mme Ngoma"}');
    copie.removeItem("tavrix-theme");
    expect(minuteries).toHaveLength(1);
    expect(hote.envois).toEqual([]);
    minuteries[0]!();
    expect(hote.envois).toEqual([{ "tavrix-draft-a": '{"nom":"Mme Ngoma"}' }]);
    copie.setItem("tavrix-theme", "clair");
    expect(minuteries).toHaveLength(2);
  });

  it("une page qui s'en va envoie aussitôt la copie en attente, une seule fois", () => {
    const stockage = stockageMemoire();
    const hote = depot();
    const minuteries: (() => void)[] = [];
    const copie = avecCopie(stockage, hote, (action) => minuteries.push(action));
    copie.envoyerMaintenant();
    expect(hote.envois).toEqual([]);
    copie.setItem("tavrix-theme", "sombre");
    copie.envoyerMaintenant();
    minuteries[0]!();
    expect(hote.envois).toEqual([{ "tavrix-theme": "sombre" }]);
  });

  it("un stockage plein garde la valeur en vigueur et ne copie rien de faux", () => {
    const stockage = stockageMemoire({}, true);
    const hote = depot();
    const copie = avecCopie(stockage, hote, (action) => action());
    expect(() => copie.setItem("tavrix-theme", "sombre")).toThrow();
    expect(hote.envois).toEqual([]);
  });
});
