// The slice of a field definition the presentation rules read. Kept structural so the
// catalogue's own field type fits it without conversion.
import type { TypeChamp } from "../../engine/catalogue";

export interface ChampPresente {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  options?: readonly string[];
}

// Accent-insensitive, lower-case form used by every keyword rule.
export function sansAccents(texte: string): string {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
}

export function estTelephone(champ: ChampPresente): boolean {
  return champ.type === "texte" && /telephone|tel|whatsapp/.test(champ.cle);
}
