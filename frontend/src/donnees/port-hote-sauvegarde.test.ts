import { beforeEach, describe, expect, it, vi } from "vitest";
import { RefusFichierSauvegarde } from "./port";

const invoke = vi.fn();
vi.mock("../pont/invoke", () => ({ invoke: (...args: unknown[]) => invoke(...args) }));
const { PortHote } = await import("./port-hote");

const MIO = 2 * 1024 * 1024;
const INVALIDE = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";

// The host's side as the commands answer it: a depot that checks each piece's place.
function hote(refus: Record<string, string> = {}) {
  let recu = 0;
  invoke.mockImplementation(async (commande: string, args: Record<string, unknown>) => {
    if (refus[commande]) throw new Error(refus[commande]);
    if (commande === "ouvrir_depot_sauvegarde") return { depot: "d1" };
    if (commande === "ajouter_depot_sauvegarde") {
      expect(args.position).toBe(recu);
      recu += atob(args.contenuBase64 as string).length;
      return { recu };
    }
    if (commande !== "restaurer_sauvegarde") return undefined;
    if (args.phrase !== "bonne phrase") throw new Error(INVALIDE);
    return { tables: 5, fiches: 10, structure: null };
  });
  return () => recu;
}

describe("restauration d'une sauvegarde depuis la page hôte", () => {
  beforeEach(() => invoke.mockReset());

  it("envoie le fichier par morceaux en suivant l'envoi, et ne le renvoie pas après une mauvaise phrase", async () => {
    const recu = hote();
    const fichier = new Blob([new Uint8Array(2 * MIO + 5).fill(7)]);
    const port = new PortHote();
    const fractions: number[] = [];
    await expect(port.restaurerSauvegarde(fichier, "mauvaise", (f) => fractions.push(f))).rejects.toThrow(INVALIDE);
    expect(fractions).toEqual([MIO / (2 * MIO + 5), (2 * MIO) / (2 * MIO + 5), 1]);
    expect(recu()).toBe(2 * MIO + 5);
    expect(invoke).toHaveBeenCalledWith("ouvrir_depot_sauvegarde", { taille: 2 * MIO + 5 });

    invoke.mockClear();
    await expect(port.restaurerSauvegarde(fichier, "bonne phrase")).resolves.toMatchObject({ fiches: 10 });
    expect(invoke.mock.calls).toEqual([["restaurer_sauvegarde", { depot: "d1", phrase: "bonne phrase" }]]);
  });

  it.each([
    ["ouvrir_depot_sauvegarde", "Fichier de sauvegarde trop volumineux : 2 Gio au plus."],
    [
      "ajouter_depot_sauvegarde",
      "Réception du fichier de sauvegarde impossible : espace disque insuffisant, libérez de la place puis réessayez.",
    ],
    ["restaurer_sauvegarde", "Espace disque insuffisant : l'opération n'a pas été enregistrée."],
  ])("un refus de %s concerne le fichier, pas la phrase", async (commande, message) => {
    hote({ [commande]: message });
    const refus = new PortHote().restaurerSauvegarde(new Blob(["{}"]), "bonne phrase");
    await expect(refus).rejects.toBeInstanceOf(RefusFichierSauvegarde);
    await expect(refus).rejects.toThrow(message);
  });
});
