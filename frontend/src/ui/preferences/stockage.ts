// The page's key-value storage can be missing, full or refused (private modes, quotas):
// every preference falls back to its default and a failed write leaves the value in effect.

export interface Stockage {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

// The browser's own storage, whose keys can be listed.
export interface StockageEnumerable extends Stockage {
  readonly length: number;
  key(index: number): string | null;
}

let enveloppe: Stockage | null = null;

export function stockageNavigateur(): StockageEnumerable | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

// The page's storage: the browser's, or what was set to stand before it for the page's life.
export function stockageLocal(): Stockage | null {
  return enveloppe ?? stockageNavigateur();
}

export function envelopperStockageLocal(stockage: Stockage): void {
  enveloppe = stockage;
}

export function lire(stockage: Stockage | null, cle: string): string | null {
  try {
    return stockage ? stockage.getItem(cle) : null;
  } catch {
    return null;
  }
}

export function ecrire(stockage: Stockage | null, cle: string, valeur: string): void {
  try {
    stockage?.setItem(cle, valeur);
  } catch {
    /* the value stays in effect for this page */
  }
}

export function effacer(stockage: Stockage | null, cle: string): void {
  try {
    stockage?.removeItem(cle);
  } catch {
    /* nothing to undo */
  }
}

export function lireJson(stockage: Stockage | null, cle: string): unknown {
  const texte = lire(stockage, cle);
  if (texte === null) return null;
  try {
    return JSON.parse(texte);
  } catch {
    return null;
  }
}

// A stored JSON object, or an empty one for anything else stored or nothing.
export function lireObjetJson(stockage: Stockage | null, cle: string): Record<string, unknown> {
  const brut = lireJson(stockage, cle);
  return brut !== null && typeof brut === "object" && !Array.isArray(brut) ? (brut as Record<string, unknown>) : {};
}
