// The phone's refresh: one round every period while a session is open, never two at once, so a
// slow host does not see rounds of the same page pile up.
export class Rafraichissement {
  private minuterie: ReturnType<typeof setInterval> | null = null;
  private enCours = false;

  constructor(
    private readonly tour: () => Promise<void>,
    private readonly periodeMs: number,
  ) {}

  demarrer() {
    this.arreter();
    this.minuterie = setInterval(() => void this.lancer(), this.periodeMs);
  }

  arreter() {
    if (this.minuterie !== null) clearInterval(this.minuterie);
    this.minuterie = null;
  }

  private async lancer() {
    if (this.enCours) return;
    this.enCours = true;
    try {
      await this.tour();
    } finally {
      this.enCours = false;
    }
  }
}
