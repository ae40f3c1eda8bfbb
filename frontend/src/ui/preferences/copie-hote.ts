import { invoke, jetonHote } from "../../pont/invoke";
import {
  ecrire,
  envelopperStockageLocal,
  stockageNavigateur,
  type Stockage,
  type StockageEnumerable,
} from "./stockage";

// A page the host serves on the loopback has an origin that hangs on the bridge's port, and the
// browser's storage hangs on the origin. When another program holds the kept port at a start,
// the page comes from another port with an empty storage: the theme and unsaved entries would
// be lost. The host therefore keeps a copy of the page's own keys in its data folder, sent at each
// start and shortly after each change; a page that finds none of its keys takes the copy back
// before it reads a single preference.

export const PREFIXE_CLES_PAGE = "tavrix-";
const DELAI_COPIE_MS = 300;

export interface DepotCopie {
  lire(): Promise<Record<string, unknown>>;
  enregistrer(valeurs: Record<string, string>): Promise<void>;
}

export function clesDeLaPage(stockage: StockageEnumerable): Record<string, string> {
  const valeurs: Record<string, string> = {};
  try {
    for (let i = 0; i < stockage.length; i++) {
      const cle = stockage.key(i);
      const valeur = cle?.startsWith(PREFIXE_CLES_PAGE) ? stockage.getItem(cle) : null;
      if (cle && valeur !== null) valeurs[cle] = valeur;
    }
  } catch {
    /* a storage refused: nothing to copy */
  }
  return valeurs;
}

// At the page's start: a storage that holds none of the page's keys (a new origin, or a first
// start, where the copy is empty too) takes the host's copy back; one that holds some sends them,
// so that values stored before the host kept a copy are not lost at the next change of port.
// A host that cannot answer leaves the page as it is.
export async function accorderAuDemarrage(stockage: StockageEnumerable, depot: DepotCopie): Promise<void> {
  const valeurs = clesDeLaPage(stockage);
  if (Object.keys(valeurs).length > 0) {
    depot.enregistrer(valeurs).catch(() => {
      /* the next change sends it again */
    });
    return;
  }
  let copie: Record<string, unknown>;
  try {
    copie = await depot.lire();
  } catch {
    return;
  }
  for (const [cle, valeur] of Object.entries(copie)) {
    if (cle.startsWith(PREFIXE_CLES_PAGE) && typeof valeur === "string") ecrire(stockage, cle, valeur);
  }
}

// The storage, each change of the page's keys copied to the host once changes pause. `planifier`
// is the page's timer; `envoyerMaintenant` sends a pending copy at once (the page is leaving).
export function avecCopie(
  stockage: StockageEnumerable,
  depot: DepotCopie,
  planifier: (action: () => void, delaiMs: number) => unknown = setTimeout,
): Stockage & { envoyerMaintenant(): void } {
  let enAttente = false;
  const copier = () => {
    if (!enAttente) return;
    enAttente = false;
    depot.enregistrer(clesDeLaPage(stockage)).catch(() => {
      /* the browser's storage holds the value; the copy follows the next change */
    });
  };
  const apresChangement = (cle: string) => {
    if (!cle.startsWith(PREFIXE_CLES_PAGE) || enAttente) return;
    enAttente = true;
    planifier(copier, DELAI_COPIE_MS);
  };
  return {
    getItem: (cle) => stockage.getItem(cle),
    setItem: (cle, valeur) => {
      stockage.setItem(cle, valeur);
      apresChangement(cle);
    },
    removeItem: (cle) => {
      stockage.removeItem(cle);
      apresChangement(cle);
    },
    envoyerMaintenant: copier,
  };
}

const depotHote: DepotCopie = {
  lire: () => invoke<Record<string, unknown>>("lire_stockage_page"),
  enregistrer: (valeurs) => invoke<void>("enregistrer_stockage_page", { valeurs }),
};

// Only for the loopback bridge: the window's own bridge has an origin of its own that never moves,
// and a phone has no host bridge.
export async function copierStockageSurHote(): Promise<void> {
  const stockage = stockageNavigateur();
  if (!stockage || window.velorin || jetonHote() === null) return;
  await accorderAuDemarrage(stockage, depotHote);
  const copie = avecCopie(stockage, depotHote);
  envelopperStockageLocal(copie);
  window.addEventListener("pagehide", copie.envoyerMaintenant);
}
