// Locks the host after 15 minutes without a key or pointer press, or after 15 minutes hidden.

export const LIMITE_INACTIVITE_MS = 900_000;
export const PERIODE_VERIFICATION_MS = 15_000;

export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = "Verrouillage automatique après 15 minutes en arrière-plan.";

export class SurveillanceInactivite {
  private derniereActivite: number;
  private masqueDepuis: number | null = null;
  private minuterie: ReturnType<typeof setInterval> | null = null;

  constructor(
    private readonly maintenant: () => number,
    private readonly verrouiller: (raison: string) => void,
    private readonly limite = LIMITE_INACTIVITE_MS,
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
    if (depuis !== null && this.maintenant() - depuis >= this.limite) this.declencher(RAISON_ARRIERE_PLAN);
  }

  private verifier(): void {
    if (this.maintenant() - this.derniereActivite >= this.limite) this.declencher(RAISON_INACTIVITE);
  }

  private declencher(raison: string): void {
    this.arreter();
    this.verrouiller(raison);
  }
}
