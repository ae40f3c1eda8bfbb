// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { invoke } from "./invoke";

function reponse(statut: number, corps: unknown) {
  return new Response(JSON.stringify(corps), { status: statut });
}

describe("invoke sans fenêtre native", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    sessionStorage.clear();
    window.history.replaceState(null, "", "/");
  });

  it("passe par le pont hôte avec le jeton de l'adresse, gardé pour la session", async () => {
    window.history.replaceState(null, "", "/?jeton=abc");
    const appel = vi.fn(async () => reponse(200, { ok: true, resultat: 42 }));
    vi.stubGlobal("fetch", appel);
    await expect(invoke("compter", { a: 1 })).resolves.toBe(42);
    window.history.replaceState(null, "", "/");
    await invoke("compter");
    const [url, options] = appel.mock.calls[1] as unknown as [string, RequestInit];
    expect(url).toBe("/api/hote/compter");
    expect((options.headers as Record<string, string>).Authorization).toBe("Bearer abc");
  });

  it.each([
    [200, { ok: false, erreur: "Code PIN incorrect. Veuillez réessayer." }, "Code PIN incorrect. Veuillez réessayer."],
    [
      400,
      { ok: false, erreur: "Requête illisible : les arguments doivent être un objet JSON." },
      "Requête illisible : les arguments doivent être un objet JSON.",
    ],
    [401, {}, "Accès refusé : relancez l'application pour obtenir un nouveau lien."],
  ])("rend le refus %i en une phrase française", async (statut, corps, message) => {
    sessionStorage.setItem("tavrix-hote-jeton", "abc");
    vi.stubGlobal("fetch", async () => reponse(statut, corps));
    await expect(invoke("deverrouiller")).rejects.toThrow(message);
  });
});
