// The one way the page reaches the native core: the window's bridge when the page runs
// inside the desktop shell, otherwise the loopback host bridge guarded by the launch jeton.

interface PontNatif {
  invoke(commande: string, args: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    velorin?: PontNatif;
  }
}

const CLE_JETON = "tavrix-hote-jeton";

export function jetonHote(): string | null {
  const depuisAdresse = new URLSearchParams(window.location.search).get("jeton");
  if (depuisAdresse) {
    sessionStorage.setItem(CLE_JETON, depuisAdresse);
    return depuisAdresse;
  }
  return sessionStorage.getItem(CLE_JETON);
}

export function pontDisponible(): boolean {
  return window.velorin !== undefined || jetonHote() !== null;
}

export async function invoke<T>(commande: string, args: Record<string, unknown> = {}): Promise<T> {
  if (window.velorin) {
    try {
      return (await window.velorin.invoke(commande, args)) as T;
    } catch (e) {
      throw new Error(messageDe(e));
    }
  }
  const jeton = jetonHote();
  if (!jeton) throw new Error("Moteur local indisponible : ouvrez l'application TAVRIX Velorin Pro.");
  let reponse: Response;
  try {
    reponse = await fetch(`/api/hote/${encodeURIComponent(commande)}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${jeton}`, "Content-Type": "application/json" },
      body: JSON.stringify(args),
    });
  } catch {
    throw new Error("Moteur local injoignable : l'application TAVRIX Velorin Pro est-elle ouverte ?");
  }
  if (reponse.status === 401) throw new Error("Accès refusé : relancez l'application pour obtenir un nouveau lien.");
  if (reponse.status === 404) throw new Error(`Commande inconnue : ${commande}.`);
  let corps: { ok?: boolean; resultat?: unknown; erreur?: string };
  try {
    corps = await reponse.json();
  } catch {
    throw new Error("Réponse illisible du moteur local.");
  }
  if (!corps.ok) throw new Error(corps.erreur ?? "Échec de la commande.");
  return corps.resultat as T;
}

function messageDe(e: unknown): string {
  if (e instanceof Error && e.message) return e.message;
  if (typeof e === "string" && e) return e;
  return "Échec de la commande.";
}
