import type { Fiche } from "../port";

// What one HTTP exchange with the host gave: null when the network failed; `corps` is the
// parsed JSON body, undefined when the body was not JSON.
export type Echange = { statut: number; corps: unknown } | null;

export interface ReponseWifi {
  ok: boolean;
  erreur?: string;
  revoque?: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  current?: Fiche;
  revision?: number;
  [cle: string]: unknown;
}

export const MESSAGE_RESEAU_SNAPSHOT = "Réseau Wi-Fi temporairement inaccessible.";
export const MESSAGE_HORS_LIGNE = "Hors ligne : opération mise en attente de synchronisation.";
export const MESSAGE_ILLISIBLE = "Réponse illisible de l'appareil maître : l'opération reste en attente.";
export const MESSAGE_PANNE_HOTE = "L'appareil maître n'a pas pu appliquer l'opération : elle reste en attente.";

const objet = (corps: unknown): Record<string, unknown> | null =>
  corps !== null && typeof corps === "object" && !Array.isArray(corps) ? (corps as Record<string, unknown>) : null;

const erreurDe = (corps: unknown, defaut: string) => {
  const e = objet(corps)?.erreur;
  return typeof e === "string" && e ? e : defaut;
};

export function reponseSnapshot(echange: Echange): ReponseWifi {
  if (!echange) return { ok: false, erreur: MESSAGE_RESEAU_SNAPSHOT };
  const { statut, corps } = echange;
  if (statut === 401 || statut === 403)
    return { ok: false, revoque: true, erreur: erreurDe(corps, "Session expirée ou révoquée par le Propriétaire.") };
  const lu = objet(corps);
  // Garbage is no data: the banner turns offline and the tables stay as they were.
  if (!lu || typeof lu.ok !== "boolean") return { ok: false, erreur: MESSAGE_RESEAU_SNAPSHOT };
  return lu as ReponseWifi;
}

// A mutation's answer. Garbage and the host's own failures (5xx) count as not delivered: the
// operation carries its op_uuid, so sending it again can never apply it twice, while dropping
// it would lose the change.
export function reponseMutation(echange: Echange): ReponseWifi {
  if (!echange) return { ok: false, horsLigne: true, erreur: MESSAGE_HORS_LIGNE };
  const { statut, corps } = echange;
  if (statut === 401) return { ok: false, revoque: true, erreur: erreurDe(corps, "Session révoquée ou expirée.") };
  if (statut === 403) return { ok: false, erreur: erreurDe(corps, "Action refusée pour votre rôle.") };
  // A 409 without the stored record is a plain refusal (an operation id reused for other
  // content): the operation leaves the queue with the host's sentence.
  const lu409 = statut === 409 ? objet(corps) : null;
  if (lu409 && objet(lu409.current)) {
    const lu = lu409;
    return {
      ok: false,
      conflit: true,
      current: objet(lu.current) as Fiche | undefined,
      revision: typeof lu.revision === "number" ? lu.revision : undefined,
      erreur: erreurDe(corps, "Conflit de version."),
    };
  }
  if (statut >= 500) return { ok: false, horsLigne: true, erreur: erreurDe(corps, MESSAGE_PANNE_HOTE) };
  const lu = objet(corps);
  if (!lu || typeof lu.ok !== "boolean") return { ok: false, horsLigne: true, erreur: MESSAGE_ILLISIBLE };
  return lu as ReponseWifi;
}
