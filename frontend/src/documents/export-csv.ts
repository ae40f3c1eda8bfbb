// The CSV of the records a list shows. On the host the core reads them from the store and writes
// the file (a year of cash book never crosses the bridge); elsewhere the page writes it and the
// browser downloads it.
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { instantLocal } from "../champs/nouvelle_fiche";
import type { Fiche } from "../donnees/port";
import { messageErreur } from "../modules/messageErreur";
import { invoke, pontDisponible } from "../pont/invoke";
import { texteEnBase64 } from "./base64";
import { nomFichierCsv, texteCsv } from "./csv";
import { enregistrerFichier } from "./fichiers";

export async function exporterCsv(module: Module, visibles: readonly Fiche[]): Promise<string> {
  const nomFichier = nomFichierCsv(module, instantLocal());
  if (pontDisponible()) {
    try {
      const r = await invoke<{ message: string }>("exporter_csv", {
        module: module.id,
        ids: visibles.map((f) => f.id),
        nomFichier,
      });
      return r.message;
    } catch (e) {
      return `Échec d'enregistrement Windows : ${messageErreur(e, "erreur inconnue")}`;
    }
  }
  const r = await enregistrerFichier(nomFichier, "text/csv;charset=utf-8", texteEnBase64(texteCsv(module, visibles)));
  return r.ok ? `${visibles.length} ligne(s) CSV exportée(s). ${r.message}` : r.message;
}
