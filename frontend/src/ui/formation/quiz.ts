import type { ModuleDefinition } from "../../catalogue/catalogue";

export const SEUIL_REUSSITE = 14;
export const POINTS_PAR_QUESTION = 4;

export interface QuestionQuiz {
  id: string;
  question: string;
  options: string[];
  bonne: number;
}

// The module's five questions, built from its definition; options keep this order.
export function questionsQuiz(module: ModuleDefinition): QuestionQuiz[] {
  const champ = module.champs.find((c) => c.obligatoire) ?? module.champs[0];
  const document = module.documents[0]?.nom ?? `Document ${module.nom} A4`;
  return [
    {
      id: "q1",
      question: `Quel objet métier principal gère le module « ${module.nom} » ?`,
      options: [module.objetCentral, "Un compte cloud distant", "Un réglage d'imprimante système"],
      bonne: 0,
    },
    {
      id: "q2",
      question: `Lequel de ces champs appartient au formulaire du module « ${module.nom} » ?`,
      options: ["Clé API distante", champ?.libelle ?? "Référence", "Mot de passe serveur"],
      bonne: 1,
    },
    {
      id: "q3",
      question: "Quel document officiel ce module permet-il d'éditer ?",
      options: ["Aucun document", document, "Une page web externe"],
      bonne: 1,
    },
    {
      id: "q4",
      question: "Où sont enregistrées vos données saisies en mode formation ?",
      options: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        "Sur un serveur externe sur Internet",
      ],
      bonne: 0,
    },
    {
      id: "q5",
      question: "Comment utiliser l'application sur le terrain en cas de coupure ou de saisie papier ?",
      options: [
        "Attendre une connexion Internet obligatoire",
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        "Supprimer la base locale avant chaque saisie",
      ],
      bonne: 1,
    },
  ];
}

export const MESSAGE_INCOMPLET = "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.";

// Question id -> index of the option chosen. Null while a question has no answer.
export function bonnesReponses(questions: QuestionQuiz[], reponses: Record<string, number>): number | null {
  if (questions.some((q) => reponses[q.id] === undefined)) return null;
  return questions.filter((q) => reponses[q.id] === q.bonne).length;
}

// Judged on this attempt's score, not on the best mark kept.
export function messageEvaluation(nomModule: string, bonnes: number): string {
  const score = bonnes * POINTS_PAR_QUESTION;
  return score >= SEUIL_REUSSITE
    ? `Évaluation réussie pour « ${nomModule} » : ${score}/20 (${bonnes}/5 bonnes réponses). Certificat officiel débloqué !`
    : `Note obtenue : ${score}/20 (${bonnes}/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.`;
}

export type Badge =
  { libelle: "À commencer" | "À reprendre"; classe: "orange" } | { libelle: "Réussi"; classe: "vert" };

export function badgeModule(note: number | undefined): Badge {
  if (note === undefined) return { libelle: "À commencer", classe: "orange" };
  return note >= SEUIL_REUSSITE ? { libelle: "Réussi", classe: "vert" } : { libelle: "À reprendre", classe: "orange" };
}

export function ligneProgression(apprenant: string, reussis: number, total: number): string {
  return `Apprenant : ${apprenant} · Progression : ${reussis} module(s) réussi(s) sur ${total} (seuil de réussite : 14/20).`;
}

export function ligneCarte(module: ModuleDefinition, fiches: number, note: number | undefined): string {
  const noteTexte = note === undefined ? "À évaluer" : `${note}/20`;
  return `Exercice guidé sur « ${module.objetCentral} » · Fiches d'entraînement créées : ${fiches} · Note : ${noteTexte}`;
}

// "JJ/MM/AAAA" of the learner's own calendar.
export function dateDuJour(maintenant: Date): string {
  const deux = (n: number) => String(n).padStart(2, "0");
  return `${deux(maintenant.getDate())}/${deux(maintenant.getMonth() + 1)}/${maintenant.getFullYear()}`;
}

// "DIPL-VLN-0421": drawn anew at each opening of the diploma.
export function referenceDiplome(codeProduit: string, maintenantMs: number): string {
  return `DIPL-${codeProduit.toUpperCase()}-${String(maintenantMs % 10000).padStart(4, "0")}`;
}
