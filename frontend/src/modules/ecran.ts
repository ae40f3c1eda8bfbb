import { useEffect, useState } from "preact/hooks";

// Viewport facts the module screens lay themselves out by, re-read on resize and rotation.
export interface Ecran {
  largeur: number;
  telephone: boolean;
}

const REQUETE_TABLE_TELEPHONE = "(max-width: 639px), (pointer: coarse) and (max-height: 500px) and (max-width: 920px)";

function lireEcran(): Ecran {
  return { largeur: window.innerWidth, telephone: window.matchMedia(REQUETE_TABLE_TELEPHONE).matches };
}

export function useEcran(): Ecran {
  const [ecran, setEcran] = useState(lireEcran);
  useEffect(() => {
    const maj = () => setEcran(lireEcran());
    window.addEventListener("resize", maj);
    window.addEventListener("orientationchange", maj);
    return () => {
      window.removeEventListener("resize", maj);
      window.removeEventListener("orientationchange", maj);
    };
  }, []);
  return ecran;
}

export const ETROIT = 639;
export const LARGE = 768;

// The element whose scrolling moves the list: the nearest scrolling ancestor, else the page.
export function conteneurDefilant(element: Element | null): Element {
  for (let e = element?.parentElement ?? null; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (/(auto|scroll)/.test(style.overflowY) && e.scrollHeight > e.clientHeight) return e;
  }
  return document.scrollingElement ?? document.documentElement;
}
