import { describe, expect, it } from "vitest";
import { MODULES, type ModuleDefinition } from "../../catalogue/catalogue";
import { badgeModule, bonnesReponses, dateDuJour, messageEvaluation, questionsQuiz, referenceDiplome } from "./quiz";

const module = MODULES[0]!;

describe("questions d'un module", () => {
  it("tire les bonnes réponses de la définition du module, chacune à sa place", () => {
    const q = questionsQuiz(module);
    expect(q.map((x) => x.options[x.bonne])).toEqual([
      module.objetCentral,
      module.champs.find((c) => c.obligatoire)!.libelle,
      module.documents[0]!.nom,
      "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    ]);
    expect(q[0]!.question).toBe(`Quel objet métier principal gère le module « ${module.nom} » ?`);
  });

  it("se rabat sur le premier champ, puis « Référence », et sur un document nommé d'après le module", () => {
    const cas: [ModuleDefinition, string, string][] = [
      [
        { ...module, champs: module.champs.map((c) => ({ ...c, obligatoire: false })), documents: [] },
        module.champs[0]!.libelle,
        `Document ${module.nom} A4`,
      ],
      [{ ...module, champs: [] }, "Référence", module.documents[0]!.nom],
    ];
    for (const [m, champ, document] of cas) {
      const q = questionsQuiz(m);
      expect(q[1]!.options[1]).toBe(champ);
      expect(q[2]!.options[1]).toBe(document);
    }
  });
});

describe("notation", () => {
  const q = questionsQuiz(module);
  const justes = Object.fromEntries(q.map((x) => [x.id, x.bonne]));

  it("ne note qu'une évaluation complète et compte les bonnes réponses", () => {
    const { q5: _, ...sansDerniere } = justes;
    expect(bonnesReponses(q, sansDerniere)).toBeNull();
    expect(bonnesReponses(q, justes)).toBe(5);
    expect(bonnesReponses(q, { ...justes, q1: 1, q2: 0 })).toBe(3);
  });

  it.each([
    [3, "Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez."],
    [0, "Note obtenue : 0/20 (0/5). Le seuil requis est de 14/20 — relisez le guide et réessayez."],
    [4, "Évaluation réussie pour « Stocks » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !"],
  ])("%i bonnes réponses", (bonnes, message) => {
    expect(messageEvaluation("Stocks", bonnes)).toBe(message);
  });

  it.each([
    [undefined, "À commencer", "orange"],
    [12, "À reprendre", "orange"],
    [14, "Réussi", "vert"],
  ] as const)("badge pour la note %s", (note, libelle, classe) => {
    expect(badgeModule(note)).toEqual({ libelle, classe });
  });
});

describe("dates et références", () => {
  it("écrit le jour local en JJ/MM/AAAA et garde quatre chiffres à la référence", () => {
    expect(dateDuJour(new Date(2026, 0, 5, 23, 30))).toBe("05/01/2026");
    expect(referenceDiplome("VLN", 1765270000421)).toBe("DIPL-VLN-0421");
    expect(referenceDiplome("VLN", 7)).toBe("DIPL-VLN-0007");
  });
});
