import type { EntreeConflit } from "../../collaboration/conflits";
import { lire, type Stockage } from "../../ui/preferences/stockage";
import type { Fiche } from "../port";
import type { ReponseWifi } from "./reponses";

// A change as the host's mutation route takes it, and as the offline queue keeps it.
export interface Operation {
  op_uuid: string;
  type: "upsert" | "delete";
  table: string;
  record?: Fiche;
  id?: string;
  base_version?: number;
  cree_le: string;
}

// Queued with the account that made it: only a session of that account sends it.
export interface OperationEnAttente extends Operation {
  identifiant: string;
}

export const CLE_FILE = "tavrix-wifi-offline-queue";
export const MESSAGE_STOCKAGE_PLEIN =
  "Mémoire du navigateur pleine : les opérations en attente ne sont gardées que dans cet onglet. Gardez-le ouvert jusqu'au retour du Wi-Fi.";

const estOperation = (v: unknown): v is OperationEnAttente => {
  const o = v as Partial<OperationEnAttente> | null;
  return (
    !!o &&
    typeof o === "object" &&
    typeof o.op_uuid === "string" &&
    typeof o.table === "string" &&
    (o.type === "upsert" || o.type === "delete")
  );
};

// An unreadable or non-array value counts as empty; unreadable entries are left out.
export function lireFile(texte: string | null): OperationEnAttente[] {
  try {
    const lu: unknown = JSON.parse(texte ?? "[]");
    return Array.isArray(lu) ? lu.filter(estOperation) : [];
  } catch {
    return [];
  }
}

// An operation sent again replaces its earlier copy in place; a new one goes last.
export function mettreEnFile(file: OperationEnAttente[], op: OperationEnAttente): OperationEnAttente[] {
  const i = file.findIndex((o) => o.op_uuid === op.op_uuid);
  return i < 0 ? [...file, op] : file.map((o, j) => (j === i ? op : o));
}

// An entry written before operations carried their account goes with whoever logs in next.
export const appartientA = (op: OperationEnAttente, identifiant: string) =>
  !op.identifiant || op.identifiant === identifiant;

// The tables as the person should see them: the host's copy with their own waiting changes on top.
export function superposer(tables: Record<string, Fiche[]>, ops: Operation[]): Record<string, Fiche[]> {
  const resultat = { ...tables };
  for (const op of ops) {
    const liste = resultat[op.table] ?? [];
    if (op.type === "upsert" && op.record) {
      const id = op.record.id;
      resultat[op.table] = liste.some((f) => f.id === id)
        ? liste.map((f) => (f.id === id ? op.record! : f))
        : [op.record, ...liste];
    } else if (op.type === "delete") {
      resultat[op.table] = liste.filter((f) => f.id !== op.id);
    }
  }
  return resultat;
}

export interface BilanVidage {
  restante: OperationEnAttente[];
  conflits: EntreeConflit[];
  // The host's refusals (role, data): those operations left the queue, and the page says so.
  refus: string[];
  // The answer that stopped the sending (revoked session, network, garbage), or null.
  arret: ReponseWifi | null;
}

// Sends the account's operations oldest first; other accounts' stay where they are.
export async function viderFile(
  file: OperationEnAttente[],
  identifiant: string,
  envoyer: (op: Operation) => Promise<ReponseWifi>,
): Promise<BilanVidage> {
  const bilan: BilanVidage = { restante: [], conflits: [], refus: [], arret: null };
  for (let i = 0; i < file.length; i++) {
    const op = file[i]!;
    if (!appartientA(op, identifiant)) {
      bilan.restante.push(op);
      continue;
    }
    const { identifiant: _, ...operation } = op;
    const reponse = await envoyer(operation);
    if (reponse.revoque || reponse.horsLigne) {
      bilan.arret = reponse;
      bilan.restante.push(...file.slice(i));
      return bilan;
    }
    if (reponse.conflit && reponse.current && op.record)
      bilan.conflits.push({
        table: op.table,
        id: op.record.id,
        local: op.record,
        distant: reponse.current,
        source: "wifi",
      });
    else if (!reponse.ok) bilan.refus.push(reponse.erreur ?? "Action refusée par l'appareil maître.");
  }
  return bilan;
}

// The queue as this device keeps it: in the page's local storage, so that it outlives the tab and
// the session; in the tab alone when that storage is full or refused.
export class FileAttente {
  operations: OperationEnAttente[];

  constructor(private readonly stockage: Stockage | null) {
    this.operations = lireFile(lire(stockage, CLE_FILE));
  }

  de(identifiant: string) {
    return this.operations.filter((o) => appartientA(o, identifiant));
  }

  // Each change returns false when the browser refused to keep it: it then lives in this tab only.
  ajouter(op: OperationEnAttente) {
    return this.remplacer(mettreEnFile(this.operations, op));
  }

  abandonner(identifiant: string | null) {
    return this.remplacer(identifiant ? this.operations.filter((o) => !appartientA(o, identifiant)) : []);
  }

  remplacer(operations: OperationEnAttente[]) {
    this.operations = operations;
    try {
      if (operations.length === 0) this.stockage?.removeItem(CLE_FILE);
      else this.stockage?.setItem(CLE_FILE, JSON.stringify(operations));
      return true;
    } catch {
      return false;
    }
  }
}
