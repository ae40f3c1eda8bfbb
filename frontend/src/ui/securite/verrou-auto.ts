// Locks the host after 15 minutes without a key or pointer press, or after 15 minutes hidden;
// a collaborator's page logs out after 5 minutes, with its own words.
import { travailLongEnCours } from "../travail-long";

export const LIMITE_INACTIVITE_MS = 900_000;
export const PERIODE_VERIFICATION_MS = 15_000;

export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = "Verrouillage automatique après 15 minutes en arrière-plan.";

export interface RegleInactivite {
  limite: number;
  inactivite: string;
  arrierePlan: string;
}

export const INACTIVITE_HOTE: RegleInactivite = {
  limite: LIMITE_INACTIVITE_MS,
  inactivite: RAISON_INACTIVITE,
  arrierePlan: RAISON_ARRIERE_PLAN,
};

export const INACTIVITE_COLLABORATEUR: RegleInactivite = {
  limite: 300_000,
  inactivite: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  arrierePlan: "Session Wi-Fi fermée après 5 minutes d'inactivité.",
};

export class SurveillanceInactivite {
  private derniereActivite: number;
  private masqueDepuis: number | null = null;
  private minuterie: ReturnType<typeof setInterval> | null = null;

  constructor(
    private readonly maintenant: () => number,
    private readonly verrouiller: (raison: string) => void,
    private readonly regle: RegleInactivite = INACTIVITE_HOTE,
  ) {
    this.derniereActivite = maintenant();
  }

  demarrer(): void {
    this.arreter();
    this.derniereActivite = this.maintenant();
    this.masqueDepuis = null;
    this.minuterie = setInterval(() => this.verifier(), PERIODE_VERIFICATION_MS);
  }

  arreter(): void {
    if (this.minuterie !== null) clearInterval(this.minuterie);
    this.minuterie = null;
  }

  activite(): void {
    this.derniereActivite = this.maintenant();
  }

  masque(): void {
    this.masqueDepuis = this.maintenant();
  }

  visible(): void {
    const depuis = this.masqueDepuis;
    this.masqueDepuis = null;
    if (depuis !== null && this.maintenant() - depuis >= this.regle.limite) this.declencher(this.regle.arrierePlan);
  }

  private verifier(): void {
    // The countdown starts again when a long piece of work ends.
    if (travailLongEnCours()) this.derniereActivite = this.maintenant();
    if (this.maintenant() - this.derniereActivite >= this.regle.limite) this.declencher(this.regle.inactivite);
  }

  private declencher(raison: string): void {
    this.arreter();
    this.verrouiller(raison);
  }
}
