// Entry hints the form derives from a field's type and key.
import type { Champ } from "../catalogue/catalogue";

const MOTS_TELEPHONE = ["telephone", "tel", "whatsapp"];

// A text field entered on the telephone keypad; its value is stored as typed.
export function estChampTelephone(champ: Champ): boolean {
  return champ.type === "texte" && MOTS_TELEPHONE.some((mot) => champ.cle.includes(mot));
}

export function placeholderChamp(champ: Champ): string | undefined {
  if (champ.type === "entier") return "Ex. 1";
  if (champ.type === "montant") return "Ex. 25 000";
  if (champ.type === "date") return "JJ/MM/AAAA";
  if (estChampTelephone(champ)) return "Ex. +242 06 123 45 67";
  return undefined;
}
