import { useState } from "preact/hooks";
import type { CoursFormation, ResultatFormation } from "../../donnees/formation";
import type { ModuleDefinition } from "../../catalogue/catalogue";
import { bonnesReponses, dateDuJour, MESSAGE_INCOMPLET, messageEvaluation, questionsQuiz } from "./quiz";

interface Props {
  module: ModuleDefinition;
  cours: CoursFormation;
  signaler: (message: string) => void;
  notee: (resultat: ResultatFormation) => void;
  fermer: () => void;
}

// The five questions of one module, opened with no answer chosen.
export function Evaluation({ module, cours, signaler, notee, fermer }: Props) {
  const questions = questionsQuiz(module);
  const [reponses, setReponses] = useState<Record<string, number>>({});
  const [travail, setTravail] = useState(false);

  async function corriger(e: Event) {
    e.preventDefault();
    const bonnes = bonnesReponses(questions, reponses);
    if (bonnes === null) {
      signaler(MESSAGE_INCOMPLET);
      return;
    }
    setTravail(true);
    try {
      const { resultat } = await cours.noterEvaluation(module.id, bonnes, dateDuJour(new Date()));
      notee(resultat);
      signaler(messageEvaluation(module.nom, bonnes));
      fermer();
    } catch (erreur) {
      signaler((erreur as Error).message);
      setTravail(false);
    }
  }

  return (
    <form class="carte formation-quiz" data-testid="quiz-formation" onSubmit={corriger}>
      <h2 class="titre-carte">Évaluation vérifiée — {module.nom} (notée sur 20)</h2>
      {questions.map((q, i) => (
        <fieldset class="formation-question" key={q.id}>
          <legend>
            Question {i + 1}/5 — {q.question}
          </legend>
          {q.options.map((option, o) => (
            <label class="formation-option" key={o}>
              <input
                type="radio"
                name={q.id}
                checked={reponses[q.id] === o}
                onChange={() => setReponses((r) => ({ ...r, [q.id]: o }))}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="actions">
        <button type="button" class="bouton" onClick={fermer}>
          Annuler
        </button>
        <button type="submit" class="bouton primaire" disabled={travail} data-testid="soumettre-quiz-formation">
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
