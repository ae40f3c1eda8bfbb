import { useEffect, useState } from "preact/hooks";
import { classeFenetre, clavierOuvert, estTelephone, type ClasseFenetre } from "./fenetre";

// What the frame and the screens it hosts lay themselves out by; measured once, in the frame.
export interface Fenetre {
  classe: ClasseFenetre;
  telephone: boolean;
}

function mesurer(): Fenetre {
  const pointeurGrossier = window.matchMedia?.("(pointer: coarse)").matches ?? false;
  return {
    classe: classeFenetre(window.innerWidth),
    telephone: estTelephone(window.innerWidth, window.innerHeight, pointeurGrossier),
  };
}

const memeFenetre = (a: Fenetre, b: Fenetre) => a.classe === b.classe && a.telephone === b.telephone;

// Follows the window size; the phone test is mirrored on the root element for the style sheet.
export function useFenetre(): Fenetre {
  const [fenetre, setFenetre] = useState(mesurer);
  useEffect(() => {
    const suivre = () =>
      setFenetre((avant) => {
        const apres = mesurer();
        return memeFenetre(apres, avant) ? avant : apres;
      });
    window.addEventListener("resize", suivre);
    window.addEventListener("orientationchange", suivre);
    return () => {
      window.removeEventListener("resize", suivre);
      window.removeEventListener("orientationchange", suivre);
    };
  }, []);
  useEffect(() => {
    document.documentElement.classList.toggle("tavrix-apk-phone", fenetre.telephone);
  }, [fenetre.telephone]);
  return fenetre;
}

// While the on-screen keyboard is likely open on a narrow window, the bottom bar gives way.
export function useClavier(): boolean {
  const [ouvert, setOuvert] = useState(false);
  useEffect(() => {
    let attente: ReturnType<typeof setTimeout> | undefined;
    const evaluer = () => {
      const focalise = document.activeElement as HTMLInputElement | null;
      const resultat = clavierOuvert(
        window.innerWidth,
        window.innerHeight,
        window.visualViewport?.height ?? window.innerHeight,
        focalise && focalise !== document.body ? { tagName: focalise.tagName, type: focalise.type } : null,
      );
      document.documentElement.classList.toggle("tavrix-kb-open", resultat);
      setOuvert(resultat);
    };
    const apresSortie = () => {
      clearTimeout(attente);
      attente = setTimeout(evaluer, 40);
    };
    window.addEventListener("resize", evaluer);
    window.visualViewport?.addEventListener("resize", evaluer);
    document.addEventListener("focusin", evaluer);
    document.addEventListener("focusout", apresSortie);
    evaluer();
    return () => {
      clearTimeout(attente);
      window.removeEventListener("resize", evaluer);
      window.visualViewport?.removeEventListener("resize", evaluer);
      document.removeEventListener("focusin", evaluer);
      document.removeEventListener("focusout", apresSortie);
      document.documentElement.classList.remove("tavrix-kb-open");
    };
  }, []);
  return ouvert;
}
