import { useEffect, useRef } from "preact/hooks";
import { travailLongEnCours } from "../travail-long";

export const INTERVALLE_REVISION_MS = 2000;

// Calls `recharger` when the store's data revision moves: a collaborator's change reaches the
// screen within two seconds for the price of one small command per tick. A failed read is
// skipped; the next tick asks again. Nothing is asked while a long piece of work runs.
export function useRevisionDonnees(lire: (() => Promise<number>) | null, recharger: () => void) {
  const rechargerCourant = useRef(recharger);
  rechargerCourant.current = recharger;
  useEffect(() => {
    if (!lire) return;
    let connue: number | null = null;
    let enCours = false;
    const tic = async () => {
      // A long piece of work reloads the screens at its end; the tick after it sees the change.
      if (enCours || travailLongEnCours()) return;
      enCours = true;
      try {
        const revision = await lire();
        if (connue !== null && revision !== connue) rechargerCourant.current();
        connue = revision;
      } catch {
        // The next tick asks again.
      } finally {
        enCours = false;
      }
    };
    void tic();
    const minuterie = setInterval(() => void tic(), INTERVALLE_REVISION_MS);
    return () => clearInterval(minuterie);
  }, [lire]);
}
