import type { Locator } from "@playwright/test";

export interface TexteIlisible {
  texte: string;
  ratio: number;
  couleur: string;
  fond: string;
}

// Every visible text under the locator (text nodes and the values of inputs) whose contrast
// against what is drawn behind it is below the minimum. The background is what the eye meets:
// the element's and its ancestors' backgrounds laid over one another, translucent ones included,
// and a faded element (opacity) fades its text into that background.
export function textesIlisibles(zone: Locator, minimum = 4.5): Promise<TexteIlisible[]> {
  return zone.evaluate((racine, minimum) => {
    type Rgba = [number, number, number, number];
    const lire = (c: string): Rgba => {
      const n = (c.match(/[\d.]+/g) ?? ["0", "0", "0", "0"]).map(Number);
      return [n[0], n[1], n[2], n.length > 3 ? n[3] : 1];
    };
    const poser = (haut: Rgba, bas: Rgba): Rgba => {
      const a = haut[3];
      return [haut[0] * a + bas[0] * (1 - a), haut[1] * a + bas[1] * (1 - a), haut[2] * a + bas[2] * (1 - a), 1];
    };
    const luminance = ([r, g, b]: Rgba) => {
      const f = (v: number) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
    };
    const fondDe = (element: Element): Rgba => {
      const couches: Rgba[] = [];
      for (let e: Element | null = element; e; e = e.parentElement) {
        const c = lire(getComputedStyle(e).backgroundColor);
        if (c[3] > 0) couches.push(c);
        if (c[3] >= 1) break;
      }
      return couches.reverse().reduce<Rgba>((bas, haut) => poser(haut, bas), [255, 255, 255, 1]);
    };
    const opacite = (element: Element) => {
      let o = 1;
      for (let e: Element | null = element; e; e = e.parentElement) o *= Number(getComputedStyle(e).opacity);
      return o;
    };
    const mesurer = (element: Element, texte: string) => {
      const fond = fondDe(element);
      const brute = lire(getComputedStyle(element).color);
      const couleur = poser([brute[0], brute[1], brute[2], brute[3] * opacite(element)], fond);
      const [clair, sombre] = [luminance(couleur), luminance(fond)].sort((a, b) => b - a);
      const ratio = (clair + 0.05) / (sombre + 0.05);
      return {
        texte,
        ratio: Math.round(ratio * 100) / 100,
        couleur: String(couleur.map(Math.round)),
        fond: String(fond.map(Math.round)),
      };
    };

    const mesures = [];
    const parcours = document.createTreeWalker(racine, NodeFilter.SHOW_TEXT);
    for (let n = parcours.nextNode(); n; n = parcours.nextNode()) {
      const parent = n.parentElement;
      const texte = n.textContent?.trim() ?? "";
      if (!parent || !texte || parent.closest("option, script, style") || !parent.checkVisibility()) continue;
      mesures.push(mesurer(parent, texte));
    }
    for (const saisie of racine.querySelectorAll<HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement>(
      "input, select, textarea",
    )) {
      const texte = saisie instanceof HTMLSelectElement ? (saisie.selectedOptions[0]?.text ?? "") : saisie.value;
      if (texte.trim() && saisie.checkVisibility() && !["checkbox", "radio", "date", "hidden"].includes(saisie.type))
        mesures.push(mesurer(saisie, texte));
    }
    return mesures.filter((m) => m.ratio < minimum);
  }, minimum);
}
