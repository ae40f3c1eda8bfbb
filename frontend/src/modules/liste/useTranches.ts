import { useEffect, useRef, useState } from "preact/hooks";
import type { Fiche } from "../../donnees/port";

// Rows are drawn in slices that grow as the user scrolls: a long cash book opens at once.
const PAS = 60;

// `defilement`: where the list is to open again, so that the slice already reaches it.
export function useTranches(visibles: readonly Fiche[], defilement: number) {
  const sentinelle = useRef<HTMLDivElement>(null);
  const [limite, setLimite] = useState(() => Math.max(PAS, Math.ceil(defilement / 30) + PAS));

  useEffect(() => {
    const cible = sentinelle.current;
    if (!cible || visibles.length <= limite) return;
    const observateur = new IntersectionObserver((entrees) => {
      if (entrees.some((e) => e.isIntersecting)) setLimite((l) => l + PAS);
    });
    observateur.observe(cible);
    return () => observateur.disconnect();
  }, [visibles.length, limite]);

  return { lignes: visibles.length > limite ? visibles.slice(0, limite) : visibles, sentinelle };
}
