import type { RefObject } from "preact";
import { useLayoutEffect } from "preact/hooks";
import { ajusterTitre, boiteDe } from "./ajuster-titre";

// Keeps a title on one line while `actif`; otherwise the title takes its normal style again.
export function useTitreAjuste(
  ref: RefObject<HTMLElement | null>,
  minimum: number,
  maximum: number,
  actif: boolean,
  texte: string,
) {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    if (!actif) {
      element.style.fontSize = "";
      element.style.letterSpacing = "";
      return;
    }
    const ajuster = () => ajusterTitre(boiteDe(element), minimum, maximum);
    ajuster();
    window.addEventListener("resize", ajuster);
    return () => window.removeEventListener("resize", ajuster);
  }, [actif, texte, minimum, maximum]);
}
