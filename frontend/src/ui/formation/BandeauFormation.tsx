import "./bandeau-formation.css";
// Always in sight while training: what is saved now is practice, and the way back to real data.
export function BandeauFormation({ quitter }: { quitter: () => void }) {
  return (
    <div class="bandeau-formation" role="status" data-testid="bandeau-formation">
      <span>Mode formation — Données fictives isolées</span>
      <button type="button" class="bouton petit" onClick={quitter}>
        Revenir au mode opérationnel
      </button>
    </div>
  );
}
