import type { Sens } from "./visibles";

// How a module's list is searched, filtered and sorted.
export interface CriteresListe {
  recherche: string;
  filtre: string;
  colonne: string | null;
  sens: Sens;
}

// Where the user left each module's list, for the life of the page only.
export interface EtatListe extends CriteresListe {
  defilement: number;
}

const etats = new Map<string, EtatListe>();

export function etatMemorise(moduleId: string): EtatListe | undefined {
  return etats.get(moduleId);
}

export function memoriserEtat(moduleId: string, changement: Partial<EtatListe>, defaut: EtatListe): void {
  etats.set(moduleId, { ...(etats.get(moduleId) ?? defaut), ...changement });
}
