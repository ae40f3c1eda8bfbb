// A CSV file into new records, each saved the way the record form saves; a line whose save
// fails is skipped and not counted, the others stay.
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { instantLocal, type InstantLocal } from "../champs/nouvelle_fiche";
import { completerFiche, lireCsv } from "./csv";

export interface OptionsImport {
  peutEcrire: boolean;
  enregistrer: (valeurs: Record<string, unknown>) => Promise<unknown>;
  instant?: () => InstantLocal;
}

export const MESSAGE_CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

export async function importerCsv(module: Module, fichier: Blob, options: OptionsImport): Promise<string> {
  if (!options.peutEcrire) return "Rôle Lecteur : import CSV refusé.";
  let lecture;
  try {
    const texte = new TextDecoder("utf-8", { fatal: true }).decode(await fichier.arrayBuffer());
    lecture = lireCsv(module, texte);
  } catch {
    return MESSAGE_CSV_ILLISIBLE;
  }
  if (!lecture.ok) return lecture.message;
  let importees = 0;
  for (const valeurs of lecture.lignes) {
    try {
      // Each line takes the instant of its own save, as a form opened then would.
      await options.enregistrer(completerFiche(module, valeurs, (options.instant ?? instantLocal)()));
      importees++;
    } catch {
      /* skipped and not counted */
    }
  }
  return `${importees} ligne(s) importée(s) depuis le fichier CSV.`;
}
