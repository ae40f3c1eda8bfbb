import type { RequeteDocument } from "../../documents/requete";
import type { ReponseInfo } from "./detection";
import { reponseMutation, reponseSnapshot, type Echange, type ReponseWifi } from "./reponses";
import type { Operation } from "./file-attente";

// Every HTTP call of a collaborator's page to the host that served it (same origin).

async function echanger(chemin: string, init: RequestInit, jeton = ""): Promise<Echange> {
  const entetes: Record<string, string> = { Accept: "application/json" };
  if (jeton) entetes.Authorization = `Bearer ${jeton}`;
  if (init.body !== undefined) entetes["Content-Type"] = "application/json";
  let reponse: Response;
  try {
    reponse = await fetch(chemin, { cache: "no-store", ...init, headers: entetes });
  } catch {
    return null;
  }
  try {
    return { statut: reponse.status, corps: JSON.parse(await reponse.text()) as unknown };
  } catch {
    // A connection cut while the body arrives, or a body that is not JSON.
    return { statut: reponse.status, corps: undefined };
  }
}

const poster = (chemin: string, corps: unknown, jeton = "") =>
  echanger(chemin, { method: "POST", body: JSON.stringify(corps) }, jeton);

// The answer object of a route that needs no session; null on a network failure.
const objetOuNull = (e: Echange): ReponseWifi | null =>
  e && e.corps && typeof e.corps === "object" ? (e.corps as ReponseWifi) : e ? { ok: false } : null;

export async function info(): Promise<ReponseInfo> {
  try {
    const r = await fetch("/api/wifi/info", { cache: "no-store", headers: { Accept: "application/json" } });
    const typeContenu = r.headers.get("Content-Type") ?? "";
    let corps: unknown = null;
    try {
      corps = JSON.parse(await r.text());
    } catch {
      /* judged by its content type */
    }
    return { statut: r.status, typeContenu, corps };
  } catch {
    return null;
  }
}

export const rejoindre = async (code: string, deviceLabel: string) =>
  objetOuNull(await poster("/api/wifi/rejoindre", { code: code.trim(), device_label: deviceLabel }));

export const sel = async (identifiant: string) =>
  objetOuNull(await echanger(`/api/wifi/salt?identifiant=${encodeURIComponent(identifiant.trim().toLowerCase())}`, {}));

export const connecter = async (corps: Record<string, string>) => objetOuNull(await poster("/api/wifi/login", corps));

// `depuis`: the revision held; an unchanged host answers without its tables.
export const snapshot = async (jeton: string, depuis: number | null) =>
  reponseSnapshot(await echanger(`/api/wifi/snapshot${depuis === null ? "" : `?depuis=${depuis}`}`, {}, jeton));

export const muter = async (jeton: string, op: Operation, force: boolean) =>
  reponseMutation(await poster("/api/wifi/mutate", { ...op, force }, jeton));

export async function deconnecter(jeton: string): Promise<void> {
  await echanger("/api/wifi/logout", { method: "POST" }, jeton);
}

// The PDF bytes rendered by the host, or the host's French sentence as the error.
export async function document(jeton: string, requete: RequeteDocument, nomFichier: string): Promise<Uint8Array> {
  let reponse: Response;
  try {
    reponse = await fetch("/api/wifi/document", {
      method: "POST",
      cache: "no-store",
      headers: { Authorization: `Bearer ${jeton}`, "Content-Type": "application/json" },
      body: JSON.stringify({ requete, nom_fichier: nomFichier }),
    });
  } catch {
    throw new Error("Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.");
  }
  if (reponse.ok && (reponse.headers.get("Content-Type") ?? "").includes("application/pdf"))
    return new Uint8Array(await reponse.arrayBuffer());
  let erreur = "";
  try {
    erreur = (JSON.parse(await reponse.text()) as { erreur?: string }).erreur ?? "";
  } catch {
    /* the default sentence below */
  }
  throw new Error(erreur || "Document refusé par l'appareil maître.");
}
