import type { Stockage } from "../../ui/preferences/stockage";
import type { Fiche } from "../port";
import { nouvelUuid } from "./aleatoire";

// Keys of the host's stamp: a practice record takes them from the stamp, never from the form.
const CLES_TAMPON = ["version_enregistrement", "cree_le", "modifie_le", "est_formation"];

export const MESSAGE_MEMOIRE_FORMATION =
  "Mémoire du navigateur pleine ou indisponible : la fiche d'entraînement n'a pas été enregistrée.";

// One key per account: a colleague practising on the same phone never sees these.
export const cleFichesFormation = (identifiant: string) => `tavrix-wifi-formation-${identifiant}`;

type Tables = Record<string, Fiche[]>;

const estFiche = (v: unknown): v is Fiche =>
  !!v && typeof v === "object" && !Array.isArray(v) && typeof (v as Fiche).id === "string";

// The practice records one account made on this phone, table by table, in the page's local
// storage. They never leave the phone: the host keeps no trace of practice made here.
export class FichesFormation {
  constructor(
    private readonly stockage: Stockage | null,
    private readonly identifiant: string,
    private readonly maintenant = () => new Date().toISOString(),
    private readonly uuid = nouvelUuid,
  ) {}

  lire(table: string): Fiche[] {
    return [...(this.tables()[table] ?? [])];
  }

  // Stamped as the host stamps a record: a new id when it has none, a new operation id, the
  // version above both the stored one and the form's, the first creation instant kept.
  enregistrer(table: string, valeurs: Record<string, unknown>, versionBase?: number): Fiche {
    const tables = this.tables();
    const liste = tables[table] ?? [];
    const id = typeof valeurs.id === "string" && valeurs.id ? valeurs.id : this.uuid();
    const stockee = liste.find((f) => f.id === id);
    const instant = this.maintenant();
    const fiche: Fiche = { ...stockee, id };
    for (const [cle, valeur] of Object.entries(valeurs)) if (!CLES_TAMPON.includes(cle)) fiche[cle] = valeur;
    fiche.id = id;
    fiche.op_uuid = typeof valeurs.op_uuid === "string" && valeurs.op_uuid ? valeurs.op_uuid : this.uuid();
    fiche.version_enregistrement = (stockee ? Math.max(stockee.version_enregistrement ?? 0, versionBase ?? 0) : 0) + 1;
    fiche.cree_le = stockee?.cree_le || instant;
    fiche.modifie_le = instant;
    fiche.est_formation = true;
    tables[table] = stockee ? liste.map((f) => (f.id === id ? fiche : f)) : [fiche, ...liste];
    this.ecrire(tables);
    return fiche;
  }

  // The number of records that were there and are gone.
  supprimer(table: string, ids: readonly string[]): number {
    const tables = this.tables();
    const liste = tables[table] ?? [];
    const restantes = liste.filter((f) => !ids.includes(f.id));
    if (restantes.length === liste.length) return 0;
    tables[table] = restantes;
    this.ecrire(tables);
    return liste.length - restantes.length;
  }

  // An unreadable value counts as no practice at all; unreadable records are left out.
  private tables(): Tables {
    let lu: unknown = null;
    try {
      lu = JSON.parse(this.stockage?.getItem(cleFichesFormation(this.identifiant)) ?? "null");
    } catch {
      /* nothing readable */
    }
    if (!lu || typeof lu !== "object" || Array.isArray(lu)) return {};
    const tables: Tables = {};
    for (const [table, liste] of Object.entries(lu)) if (Array.isArray(liste)) tables[table] = liste.filter(estFiche);
    return tables;
  }

  // A save the storage refused must say so: the person would otherwise practise on nothing.
  private ecrire(tables: Tables) {
    try {
      if (!this.stockage) throw new Error("pas de stockage");
      this.stockage.setItem(cleFichesFormation(this.identifiant), JSON.stringify(tables));
    } catch {
      throw new Error(MESSAGE_MEMOIRE_FORMATION);
    }
  }
}
