import { createContext } from "preact";
import { useContext, useEffect } from "preact/hooks";

// Open overlays inside a module screen (calendar, action sheet) register how to close them,
// so the application's Back closes the topmost one before anything else.
export class PileFermetures {
  private pile: Array<() => void> = [];
  ajouter(fermer: () => void): () => void {
    this.pile.push(fermer);
    return () => {
      this.pile = this.pile.filter((f) => f !== fermer);
    };
  }
  fermerDerniere(): boolean {
    const fermer = this.pile.pop();
    if (!fermer) return false;
    fermer();
    return true;
  }
}

export const ContexteFermetures = createContext<PileFermetures | null>(null);

export function useFermetureSurRetour(ouvert: boolean, fermer: () => void): void {
  const pile = useContext(ContexteFermetures);
  useEffect(() => {
    if (!ouvert || !pile) return;
    return pile.ajouter(fermer);
  }, [ouvert, pile, fermer]);
}
