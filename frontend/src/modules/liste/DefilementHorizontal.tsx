import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";

// The wide table's box, which scrolls sideways when its columns do not fit (a tablet upright).
// While columns are hidden to the right, under the row actions that stay in view, the box says
// so (`data-suite-droite`, drawn as a shadow on the actions' edge), and a column reached by Tab
// stops clear of those actions.
export function DefilementHorizontal({ children }: { children: ComponentChildren }) {
  const boite = useRef<HTMLDivElement>(null);
  const [suite, setSuite] = useState(false);
  useLayoutEffect(() => {
    const b = boite.current!;
    const mesurer = () => {
      setSuite(b.scrollLeft + b.clientWidth < b.scrollWidth - 1);
      const actions = b.querySelector<HTMLElement>("th.mod-actions-ligne");
      b.style.scrollPaddingRight = actions ? `${actions.offsetWidth}px` : "";
    };
    mesurer();
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(mesurer) : null;
    observateur?.observe(b);
    if (b.firstElementChild) observateur?.observe(b.firstElementChild);
    b.addEventListener("scroll", mesurer, { passive: true });
    return () => {
      observateur?.disconnect();
      b.removeEventListener("scroll", mesurer);
    };
  }, []);
  return (
    <div class="mod-defilement-horizontal" ref={boite} data-suite-droite={suite ? "" : undefined}>
      {children}
    </div>
  );
}
