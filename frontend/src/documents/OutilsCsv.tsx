import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { BoutonAction } from "../ui/cadre/BoutonAction";

interface Props {
  module: Module;
  peutEcrire: boolean;
  peutExporter: boolean;
  importer: (fichier: File) => void;
  exporter: () => Promise<void>;
}

// "Importer CSV" for those who may write, and "CSV" for the records the list shows.
export function OutilsCsv({ module, peutEcrire, peutExporter, importer, exporter }: Props) {
  return (
    <>
      {peutEcrire && (
        <label class="bouton fichier">
          Importer CSV
          <input
            type="file"
            accept=".csv,text/csv"
            data-testid={`csv-import-${module.id}`}
            onChange={(e) => {
              const entree = e.currentTarget;
              const fichier = entree.files?.[0];
              // Cleared at once, so the same file can be chosen again.
              entree.value = "";
              if (fichier) importer(fichier);
            }}
          />
        </label>
      )}
      <BoutonAction class="bouton" data-testid={`csv-export-${module.id}`} disabled={!peutExporter} action={exporter}>
        CSV
      </BoutonAction>
    </>
  );
}
