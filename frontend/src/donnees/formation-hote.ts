import { invoke } from "../pont/invoke";
import type {
  CoursFormation,
  DonneesTitre,
  EtatFormation,
  EvaluationNotee,
  OrganismeTitres,
  PortFormation,
  TitreEnregistre,
} from "./formation";

// Training on the host: the mode lives in the core's process, results in its store.
export class FormationHote implements PortFormation, CoursFormation {
  readonly cours = this;

  modeFormation() {
    return invoke<boolean>("mode_formation");
  }
  changerModeFormation(actif: boolean) {
    return invoke<boolean>("changer_mode_formation", { actif });
  }
  lireFormation() {
    return invoke<EtatFormation>("lire_formation");
  }
  noterEvaluation(moduleId: string, bonnes: number, date: string) {
    return invoke<EvaluationNotee>("noter_evaluation", { module_id: moduleId, bonnes, date });
  }
  organismeTitres() {
    return invoke<OrganismeTitres>("organisme_titres");
  }
  exporterTitrePdf(titre: DonneesTitre) {
    return invoke<TitreEnregistre>("exporter_titre_pdf", { titre });
  }
}
