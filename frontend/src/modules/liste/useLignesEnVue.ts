import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { Fiche } from "../../donnees/port";
import { conteneurDefilant } from "./defilement";
import { plageAutour, plageEnVue, type PlageLignes } from "./plage";

// Until rows are measured: a dense row of the wide table.
const HAUTEUR_ESTIMEE = 40;
// The height last measured for each table, for the life of the page: a list opened again at a
// remembered position gives its spacers the height they had, so the same rows come back in view.
const hauteursMesurees = new Map<string, number>();

// Only the rows in view (and a few around them) are drawn: a 10,000-record cash book draws as
// fast as a short list. Spacers above and below keep the table its full height, so the scroll
// bar, a remembered position and the keyboard (a focused row is scrolled into view, which draws
// the rows after it) behave as with every row drawn.
// `defilement`: where the list opens again, so that its first drawing already reaches it;
// `disposition` names the table drawn (wide or phone): another one is measured afresh.
export function useLignesEnVue(visibles: readonly Fiche[], defilement: number, disposition: string) {
  const corps = useRef<HTMLTableSectionElement>(null);
  const hauteur = useRef(hauteursMesurees.get(disposition) ?? HAUTEUR_ESTIMEE);
  // Before the table exists its place is unknown: a screen on each side of the remembered position.
  const [plage, setPlage] = useState<PlageLignes>(() =>
    plageEnVue({ hauteurLigne: hauteur.current, haut: defilement - innerHeight, bas: defilement + innerHeight }),
  );

  // Before the browser paints: a search that shortens the list never shows an empty window.
  useLayoutEffect(() => {
    if (!corps.current) return;
    const conteneur = conteneurDefilant(corps.current);
    const fenetreEntiere = conteneur === document.scrollingElement || conteneur === document.documentElement;
    const recalculer = () => {
      const tbody = corps.current;
      if (!tbody) return;
      const lignes = tbody.querySelectorAll<HTMLElement>(":scope > tr[data-id]");
      if (lignes.length > 0) {
        const mesure =
          (lignes[lignes.length - 1]!.getBoundingClientRect().bottom - lignes[0]!.getBoundingClientRect().top) /
          lignes.length;
        // Half a pixel of difference is rounding: redrawing the spacers for it would shake the list.
        if (mesure > 0 && Math.abs(mesure - hauteur.current) > 0.5) {
          hauteur.current = mesure;
          hauteursMesurees.set(disposition, mesure);
        }
      }
      const vue = fenetreEntiere ? { top: 0, bottom: innerHeight } : conteneur.getBoundingClientRect();
      const debutTable = tbody.getBoundingClientRect().top;
      const suivante = plageEnVue({
        hauteurLigne: hauteur.current,
        haut: vue.top - debutTable,
        bas: vue.bottom - debutTable,
      });
      setPlage((actuelle) =>
        actuelle.debut === suivante.debut && actuelle.fin === suivante.fin ? actuelle : suivante,
      );
    };
    const surFocus = (e: FocusEvent) => {
      const id = (e.target as Element).closest("tr[data-id]")?.getAttribute("data-id");
      const index = id ? visibles.findIndex((f) => f.id === id) : -1;
      if (index >= 0) setPlage((actuelle) => plageAutour(actuelle, index));
    };
    recalculer();
    const tbody = corps.current;
    const cible: EventTarget = fenetreEntiere ? window : conteneur;
    cible.addEventListener("scroll", recalculer, { passive: true });
    window.addEventListener("resize", recalculer);
    tbody.addEventListener("focusin", surFocus);
    return () => {
      cible.removeEventListener("scroll", recalculer);
      window.removeEventListener("resize", recalculer);
      tbody.removeEventListener("focusin", surFocus);
    };
  }, [visibles, disposition]);

  const debut = Math.min(plage.debut, visibles.length);
  const fin = Math.min(plage.fin, visibles.length);
  return {
    corps,
    lignes: visibles.slice(debut, fin),
    espaceAvant: debut * hauteur.current,
    espaceApres: (visibles.length - fin) * hauteur.current,
  };
}
