// A CSV file into new records, each saved the way the record form saves; a line whose save
// fails is skipped and not counted, the others stay. On the host the core reads the file and
// saves its lines; on a phone the page does, each line a mutation sent to the host.
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { instantLocal, type InstantLocal } from "../champs/nouvelle_fiche";
import { invoke } from "../pont/invoke";
import { pendantTravailLong } from "../ui/travail-long";
import { octetsEnBase64 } from "./base64";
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
  const lignes = lecture.lignes;
  return pendantTravailLong(async () => {
    let importees = 0;
    for (const valeurs of lignes) {
      try {
        // Each line takes the instant of its own save, as a form opened then would.
        await options.enregistrer(completerFiche(module, valeurs, (options.instant ?? instantLocal)()));
        importees++;
      } catch {
        /* skipped and not counted */
      }
    }
    return `${importees} ligne(s) importée(s) depuis le fichier CSV.`;
  });
}

// Bytes per call: in base64 they stay under the bridge's 4 MiB a request.
export const MORCEAU_IMPORT = 2 << 20;
const PAUSE_AVANCEMENT_MS = 250;

interface AvancementImport {
  lignes: number;
  traitees: number;
  importees: number;
  termine: boolean;
  message?: string;
}

export const messageAvancement = (a: { lignes: number; traitees: number }) =>
  `Import CSV en cours : ${a.traitees} / ${a.lignes} ligne(s)…`;

// The file to the core in pieces, then its progress asked for until it ends; the page does not
// lock itself meanwhile, and each question keeps the host's session alive.
export async function importerCsvHote(
  module: Module,
  fichier: Blob,
  peutEcrire: boolean,
  avancer: (message: string) => void,
): Promise<string> {
  if (!peutEcrire) return "Rôle Lecteur : import CSV refusé.";
  return pendantTravailLong(async () => {
    let importation = "";
    for (let debut = 0; debut === 0 || debut < fichier.size; debut += MORCEAU_IMPORT) {
      const morceau = new Uint8Array(await fichier.slice(debut, debut + MORCEAU_IMPORT).arrayBuffer());
      const r = await invoke<{ import: string }>("importer_csv", {
        module: module.id,
        import: importation,
        contenuBase64: octetsEnBase64(morceau),
        fin: debut + MORCEAU_IMPORT >= fichier.size,
      });
      importation = r.import;
    }
    for (;;) {
      const a = await invoke<AvancementImport>("avancement_import_csv", { import: importation });
      if (a.termine) return a.message ?? "";
      avancer(messageAvancement(a));
      await new Promise((ok) => setTimeout(ok, PAUSE_AVANCEMENT_MS));
    }
  });
}
