import type { StockageEnumerable } from "./stockage";

// A storage that can be told to fail, as a full or forbidden browser storage does.
export function stockageMemoire(
  initial: Record<string, string> = {},
  enPanne = false,
): StockageEnumerable & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  const verifier = () => {
    if (enPanne) throw new Error("QuotaExceededError");
  };
  return {
    donnees,
    getItem: (cle) => (verifier(), donnees.get(cle) ?? null),
    setItem: (cle, valeur) => (verifier(), void donnees.set(cle, valeur)),
    removeItem: (cle) => (verifier(), void donnees.delete(cle)),
    get length() {
      return donnees.size;
    },
    key: (index) => [...donnees.keys()][index] ?? null,
  };
}
