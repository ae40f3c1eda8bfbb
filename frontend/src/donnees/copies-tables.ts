import type { Fiche } from "./port";
import { fichesDepuisColonnes, type TableEnColonnes } from "./table-en-colonnes";

// What `lire_table` answers when asked with the revision of the copy the page holds.
export type TableLue = { revision: number; inchange: true } | { revision: number; table: TableEnColonnes };

export type LireTableDepuis = (table: string, depuis: number) => Promise<TableLue>;

// The last copy of each table the page read, with the data revision it stands for. Opening a
// list again then costs one short answer while nothing changed, and hands back the same record
// objects, so the search texts prepared for them are still there.
export class CopiesTables {
  private readonly copies = new Map<string, { revision: number; fiches: readonly Fiche[] }>();

  constructor(private readonly lire: LireTableDepuis) {}

  async fiches(table: string): Promise<Fiche[]> {
    const copie = this.copies.get(table);
    const lue = await this.lire(table, copie?.revision ?? -1);
    if ("table" in lue) {
      const fiches = fichesDepuisColonnes(lue.table);
      this.copies.set(table, { revision: lue.revision, fiches });
      return [...fiches];
    }
    if (!copie) throw new Error("Réponse illisible du moteur local.");
    return [...copie.fiches];
  }
}
