import type { Fiche } from "./port";

// A table as the core sends it to the record list: each key once, each column's values in
// record order, and a column of few distinct values as a dictionary and the rows' indices.
// A null cell is a key the record does not have.
export interface TableEnColonnes {
  nombre: number;
  cles: string[];
  colonnes: ({ valeurs: unknown[] } | { dictionnaire: unknown[]; indices: (number | null)[] })[];
}

// The records again, their keys in the stored order, so the list reads them as it would the records.
export function fichesDepuisColonnes(table: TableEnColonnes): Fiche[] {
  const fiches: Record<string, unknown>[] = Array.from({ length: table.nombre }, () => ({}));
  table.cles.forEach((cle, c) => {
    const colonne = table.colonnes[c];
    if ("valeurs" in colonne) {
      colonne.valeurs.forEach((v, r) => {
        if (v !== null) fiches[r][cle] = v;
      });
    } else {
      colonne.indices.forEach((i, r) => {
        if (i !== null) fiches[r][cle] = colonne.dictionnaire[i];
      });
    }
  });
  return fiches as Fiche[];
}
