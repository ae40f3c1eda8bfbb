// @vitest-environment jsdom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PortDonnees } from "../../donnees/port";
import type { EtatFormation, ResultatFormation } from "../../donnees/formation";
import { MODULES } from "../../catalogue/catalogue";
import { ContexteFermetures, PileFermetures } from "../cadre/fermetures";
import { EcranFormation } from "./EcranFormation";
import { questionsQuiz } from "./quiz";

let racine: HTMLDivElement;
const cours = {
  lireFormation: vi.fn(),
  noterEvaluation: vi.fn(),
  organismeTitres: vi.fn(),
  exporterTitrePdf: vi.fn(),
};
const changerFormation = vi.fn();

const resultat = (moduleId: string, note: number): ResultatFormation => ({
  id: `Awa::${moduleId}`,
  apprenant_id: "Awa",
  module_id: moduleId,
  etat: note >= 14 ? "reussi" : "en_cours",
  note,
  reference: `CERT-VLN-${moduleId.toUpperCase()}-0001`,
});

// `etat` null: a device that follows the course elsewhere (a collaborator's phone).
async function afficher(etat: EtatFormation | null) {
  cours.lireFormation.mockResolvedValue(etat);
  const port = { formation: { cours: etat ? cours : null } } as unknown as PortDonnees;
  render(null, racine);
  await act(async () =>
    render(
      <ContexteFermetures.Provider value={new PileFermetures()}>
        <EcranFormation port={port} changerFormation={changerFormation} />
      </ContexteFermetures.Provider>,
      racine,
    ),
  );
}

const sel = (s: string) => racine.querySelector(s) as HTMLElement | null;
async function cliquer(element: HTMLElement | null) {
  if (!element) throw new Error("élément absent");
  await act(async () => element.click());
  await act(async () => undefined);
}

beforeEach(() => {
  racine = document.createElement("div");
  document.body.appendChild(racine);
  vi.clearAllMocks();
});
afterEach(() => {
  render(null, racine);
  racine.remove();
});

describe("écran de formation", () => {
  const module = MODULES[1]!;
  const vide: EtatFormation = { apprenant: "Awa", resultats: [], fiches_entrainement: { [module.id]: 2 } };

  it("ne note qu'une évaluation complète, puis montre la note gardée par le cœur", async () => {
    await afficher(vide);
    expect(sel(`[data-testid=carte-${module.id}]`)!.textContent).toContain(
      `Fiches d'entraînement créées : 2 · Note : À évaluer`,
    );
    await cliquer(sel(`[data-testid=evaluer-${module.id}]`));
    await cliquer(sel("[data-testid=soumettre-quiz-formation]"));
    expect(racine.textContent).toContain("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
    expect(sel("[data-testid=quiz-formation]")).not.toBeNull();
    expect(cours.noterEvaluation).not.toHaveBeenCalled();

    // Four right answers, the last one wrong; the core keeps a better earlier mark.
    for (const [i, q] of questionsQuiz(module).entries()) {
      const radios = sel("[data-testid=quiz-formation]")!.querySelectorAll("fieldset")[i]!.querySelectorAll("input");
      await cliquer(radios[i < 4 ? q.bonne : 2]!);
    }
    cours.noterEvaluation.mockResolvedValue({ resultat: resultat(module.id, 20), score: 16 });
    await cliquer(sel("[data-testid=soumettre-quiz-formation]"));
    expect(cours.noterEvaluation).toHaveBeenCalledWith(module.id, 4, expect.stringMatching(/^\d\d\/\d\d\/\d{4}$/));
    expect(sel("[data-testid=quiz-formation]")).toBeNull();
    expect(racine.textContent).toContain(`Évaluation réussie pour « ${module.nom} » : 16/20 (4/5 bonnes réponses).`);
    const carte = sel(`[data-testid=carte-${module.id}]`)!;
    expect(carte.textContent).toContain("Note : 20/20");
    expect(carte.querySelector(".mod-badge")!.textContent).toBe("Réussi");
    expect(sel(`[data-testid=certificat-${module.id}]`)).not.toBeNull();
  });

  it("ne montre le diplôme qu'une fois les cinq modules réussis", async () => {
    const presque = MODULES.map((m, i) => resultat(m.id, i === 0 ? 12 : 16));
    await afficher({ apprenant: "Awa", resultats: presque, fiches_entrainement: {} });
    expect(racine.textContent).toContain("Progression : 4 module(s) réussi(s) sur 5");
    expect(racine.textContent).not.toContain("Diplôme officiel TAVRIX de fin de formation acquis");

    await afficher({ apprenant: "Awa", resultats: MODULES.map((m) => resultat(m.id, 14)), fiches_entrainement: {} });
    expect(racine.textContent).toContain("Tous les 5 modules ont atteint le seuil de 14/20.");
  });

  it("là où le cours se suit sur l'appareil maître, le dit et mène quand même à l'entraînement", async () => {
    await afficher(null);
    expect(racine.textContent).toContain("Les évaluations notées et les certificats se passent sur l'appareil maître");
    expect(sel("[data-testid^=evaluer-]")).toBeNull();
    const [, deuxieme] = MODULES;
    await cliquer(sel(`[data-testid=carte-${deuxieme!.id}] button`));
    expect(changerFormation).toHaveBeenCalledWith(true, deuxieme!.id);
    expect(cours.lireFormation).not.toHaveBeenCalled();
  });
});
