import { useEffect, useRef } from "preact/hooks";

export const INTERVALLE_REVISION_MS = 2000;

// Calls `recharger` when the store's data revision moves: a collaborator's change reaches the
// screen within two seconds for the price of one small command per tick. A failed read is
// skipped; the next tick asks again.
export function useRevisionDonnees(lire: (() => Promise<number>) | null, recharger: () => void) {
  const rechargerCourant = useRef(recharger);
  rechargerCourant.current = recharger;
  useEffect(() => {
    if (!lire) return;
    let connue: number | null = null;
    let enCours = false;
    const tic = async () => {
      if (enCours) return;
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
