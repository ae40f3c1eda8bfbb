interface Props {
  continuer: () => void;
  quitter: () => void;
}

export function DialogueGarde({ continuer, quitter }: Props) {
  return (
    <div class="fond-dialogue">
      <div class="dialogue" role="alertdialog" aria-modal="true" aria-labelledby="garde-titre">
        <h2 id="garde-titre">Modifications non enregistrées</h2>
        <p>
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou
          quitter sans enregistrer ?
        </p>
        <div class="actions">
          <button type="button" class="bouton primaire" onClick={continuer}>
            Continuer la saisie
          </button>
          <button type="button" class="bouton destructif" onClick={quitter}>
            Quitter sans enregistrer
          </button>
        </div>
      </div>
    </div>
  );
}
