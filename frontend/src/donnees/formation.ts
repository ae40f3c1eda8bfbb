// Training: the device's training mode, and the course as the host's core keeps it (the
// learner's results and the titles it renders).

// One learner's result on one module; the best mark is kept, the dates and reference of the
// first pass never move.
export interface ResultatFormation {
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: "reussi" | "en_cours";
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
}

export interface EtatFormation {
  // The signed-in account's full name: results belong to it.
  apprenant: string;
  resultats: ResultatFormation[];
  // Module id -> records saved in training mode.
  fiches_entrainement: Record<string, number>;
}

export interface EvaluationNotee {
  resultat: ResultatFormation;
  score: number;
}

// The issuing organisation as titles print it; images are data URLs.
export interface OrganismeTitres {
  nom: string;
  slogan: string;
  support: string;
  ville: string;
  signataireTitre: string;
  signataireNom: string;
  logo: string;
  signature: string;
  cachet: string;
}

export type GenreTitre = "certificat" | "diplome";

export interface DonneesTitre {
  genre: GenreTitre;
  apprenant: string;
  module?: string;
  note?: number;
  date_reussite: string;
  date_delivrance: string;
  reference: string;
}

export interface TitreEnregistre {
  chemin: string;
  message: string;
}

// The quiz results and the titles: kept and rendered by the host's core.
export interface CoursFormation {
  lireFormation(): Promise<EtatFormation>;
  // `date`: the learner's today, "JJ/MM/AAAA".
  noterEvaluation(moduleId: string, bonnes: number, date: string): Promise<EvaluationNotee>;
  organismeTitres(): Promise<OrganismeTitres>;
  exporterTitrePdf(titre: DonneesTitre): Promise<TitreEnregistre>;
}

// Training on one device: its mode, and the course where the device can follow it.
export interface PortFormation {
  modeFormation(): Promise<boolean>;
  changerModeFormation(actif: boolean): Promise<boolean>;
  // null where the course is followed on another device (a collaborator's: on the host).
  readonly cours: CoursFormation | null;
}
