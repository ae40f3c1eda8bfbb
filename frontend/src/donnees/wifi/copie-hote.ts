import { MODULES } from "../../catalogue/catalogue";
import type { Fiche } from "../port";
import type { ReponseWifi } from "./reponses";

// The host's data as the phone last received it, and the host's data revision it stands for: a
// refresh asks `depuis` that revision, and an unchanged host answers without its tables.
export class CopieHote {
  tables: Record<string, Fiche[]> = {};
  // Null until a full snapshot arrived: the next request asks for everything.
  revision: number | null = null;

  // True when the tables changed; an "unchanged" answer keeps them as they are.
  prendre(reponse: ReponseWifi): boolean {
    if (typeof reponse.revision === "number") this.revision = reponse.revision;
    if (reponse.inchange === true) return false;
    const tables = (reponse.tables ?? {}) as Record<string, unknown>;
    this.tables = Object.fromEntries(
      MODULES.map((m) => [m.table, Array.isArray(tables[m.table]) ? (tables[m.table] as Fiche[]) : []]),
    );
    return true;
  }

  vider() {
    this.tables = {};
    this.revision = null;
  }
}
