import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";

// The wide table's box, which scrolls sideways when its columns do not fit (a tablet upright).
// While columns are hidden to the right, under the row actions that stay in view, the box says
// so (`data-suite-droite`, drawn on the actions' edge), and a cell reached by Tab is scrolled
// clear of those actions.
export function DefilementHorizontal({ children }: { children: ComponentChildren }) {
  const boite = useRef<HTMLDivElement>(null);
  const [suite, setSuite] = useState(false);
  useLayoutEffect(() => {
    const b = boite.current!;
    const mesurer = () => setSuite(b.scrollLeft + b.clientWidth < b.scrollWidth - 1);
    // The browser only scrolls a focused cell into the box, not out from under the actions.
    const degager = (e: FocusEvent) => {
      const cellule = (e.target as Element).closest("th, td");
      if (!cellule || cellule.classList.contains("mod-actions-ligne")) return;
      const r = cellule.getBoundingClientRect();
      const droite =
        b.querySelector("th.mod-actions-ligne")?.getBoundingClientRect().left ?? b.getBoundingClientRect().right;
      const gauche = b.getBoundingClientRect().left;
      if (r.right > droite) b.scrollLeft += r.right - droite;
      else if (r.left < gauche) b.scrollLeft -= gauche - r.left;
    };
    mesurer();
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(mesurer) : null;
    observateur?.observe(b);
    if (b.firstElementChild) observateur?.observe(b.firstElementChild);
    b.addEventListener("scroll", mesurer, { passive: true });
    b.addEventListener("focusin", degager);
    return () => {
      observateur?.disconnect();
      b.removeEventListener("scroll", mesurer);
      b.removeEventListener("focusin", degager);
    };
  }, []);
  return (
    <div class="mod-defilement-horizontal" ref={boite} data-suite-droite={suite ? "" : undefined}>
      {children}
    </div>
  );
}
