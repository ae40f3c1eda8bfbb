interface Props {
  message: string;
  fermer?: () => void;
  testId?: string;
}

// The one message line of a screen, saying what the last action did. It sticks under the header
// while the screen scrolls: a button near the bottom of a long screen gets its answer where the
// person is looking, not above the window.
export function MessageEcran({ message, fermer, testId }: Props) {
  if (!message) return null;
  return (
    <div class="message-ecran" role="status" data-testid={testId}>
      <span>{message}</span>
      {fermer && (
        <button type="button" class="bouton petit" onClick={fermer}>
          Fermer
        </button>
      )}
    </div>
  );
}
