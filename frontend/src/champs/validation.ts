// Checks made before a record is saved.
import type { Champ, ModuleDefinition } from "../catalogue/catalogue";
import { validerDate } from "./dates";
import { lireNombre } from "./nombres";
import type { Valeurs } from "./formules";

export interface ErreurChamp {
  cle: string;
  message: string;
}

function estVide(valeur: unknown): boolean {
  return valeur === undefined || valeur === null || (typeof valeur === "string" && valeur.trim() === "");
}

function erreurDuChamp(champ: Champ, valeur: unknown): string | null {
  if (estVide(valeur)) return champ.obligatoire ? `Le champ « ${champ.libelle} » est obligatoire.` : null;
  if (champ.type === "date") {
    const date = validerDate(typeof valeur === "string" ? valeur : JSON.stringify(valeur));
    if (!date.ok) return date.message;
  }
  if ((champ.type === "entier" || champ.type === "montant") && lireNombre(valeur) < 0) {
    return `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
  }
  return null;
}

// On the values including computed ones: at most one message per field, in catalogue order.
// Empty when the record may be saved.
export function validerFiche(module: ModuleDefinition, valeurs: Valeurs): ErreurChamp[] {
  const erreurs: ErreurChamp[] = [];
  for (const champ of module.champs) {
    const message = erreurDuChamp(champ, valeurs[champ.cle]);
    if (message) erreurs.push({ cle: champ.cle, message });
  }
  return erreurs;
}
