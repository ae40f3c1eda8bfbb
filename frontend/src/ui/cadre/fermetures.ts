import { createContext } from "preact";
import { useContext, useLayoutEffect, useRef } from "preact/hooks";

// Everything open over a screen (menus, dialogs, sheets, drawers, the calendar) registers how
// to close itself here, so the single Back closes the most recently opened one first.
export class PileFermetures {
  private pile: Array<() => void> = [];

  ajouter(fermer: () => void): () => void {
    this.pile.push(fermer);
    return () => {
      this.pile = this.pile.filter((f) => f !== fermer);
    };
  }

  fermerDessus(): boolean {
    const fermer = this.pile.pop();
    if (!fermer) return false;
    fermer();
    return true;
  }
}

export const ContexteFermetures = createContext<PileFermetures | null>(null);

// Registers while `ouvert`: its place in the stack is the moment it opened, whatever redraws after.
// Registered as the overlay is drawn, so a Back pressed at once already finds it. With `echap`,
// Escape closes it too, unless what was opened over it (a dialog) took the key first.
export function useFermetureSurRetour(ouvert: boolean, fermer: () => void, echap = false): void {
  const pile = useContext(ContexteFermetures);
  const fermerCourant = useRef(fermer);
  fermerCourant.current = fermer;
  useLayoutEffect(() => {
    if (!ouvert || !pile) return;
    return pile.ajouter(() => fermerCourant.current());
  }, [ouvert, pile]);
  useLayoutEffect(() => {
    if (!ouvert || !echap) return;
    const touche = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      e.preventDefault();
      fermerCourant.current();
    };
    document.addEventListener("keydown", touche);
    return () => document.removeEventListener("keydown", touche);
  }, [ouvert, echap]);
}
