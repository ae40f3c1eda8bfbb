// The training course as the core keeps it: the device's training mode, the learner's results
// and the titles it renders.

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

export interface PortFormation {
  modeFormation(): Promise<boolean>;
  changerModeFormation(actif: boolean): Promise<boolean>;
  lireFormation(): Promise<EtatFormation>;
  // `date`: the learner's today, "JJ/MM/AAAA".
  noterEvaluation(moduleId: string, bonnes: number, date: string): Promise<EvaluationNotee>;
  organismeTitres(): Promise<OrganismeTitres>;
  exporterTitrePdf(titre: DonneesTitre): Promise<TitreEnregistre>;
}
