import type { Fiche, PortDonnees } from "../donnees/port";
import type { ModuleDefinition as Module } from "../engine/catalogue";
import { instantLocal } from "../engine/nouvelle_fiche";
import type { OutilsDocuments } from "../modules/extensions";
import type { Stockage } from "../ui/preferences/stockage";
import type { Session } from "../ui/session";
import { texteEnBase64 } from "./base64";
import { nomFichierCsv, texteCsv } from "./csv";
import { enregistrerFichier } from "./fichiers";
import { importerCsv } from "./import-csv";
import { OutilsCsv } from "./OutilsCsv";

export interface OptionsOutils {
  port: PortDonnees;
  session: Session;
  stockage: Stockage | null;
  // The module screen's message line.
  signaler: (message: string) => void;
  // After records were added: the list reloads and the rest of the application hears of it.
  donneesAjoutees: () => Promise<void>;
}

// The document and exchange tools of one module screen, for the places it leaves them.
export function useOutilsDocuments(module: Module, o: OptionsOutils) {
  const exporterCsv = async (visibles: readonly Fiche[]) => {
    const r = await enregistrerFichier(
      nomFichierCsv(module, instantLocal()),
      "text/csv;charset=utf-8",
      texteEnBase64(texteCsv(module, visibles)),
    );
    o.signaler(r.ok ? `${visibles.length} ligne(s) CSV exportée(s). ${r.message}` : r.message);
  };

  const importer = async (fichier: File) => {
    const message = await importerCsv(module, fichier, {
      peutEcrire: o.session.permissions.peutEcrire,
      enregistrer: (valeurs) => o.port.enregistrerFiche(module.table, valeurs, o.session.formation),
    });
    o.signaler(message);
    await o.donneesAjoutees();
  };

  const outils: OutilsDocuments = {
    barreListe: ({ visibles, peutEcrire, replier }) => (
      <OutilsCsv
        module={module}
        peutEcrire={peutEcrire}
        peutExporter={visibles.length > 0}
        importer={(f) => {
          replier();
          void importer(f);
        }}
        exporter={() => {
          replier();
          void exporterCsv(visibles);
        }}
      />
    ),
  };
  return { outils };
}
