import type { PortDonnees } from "../../donnees/port";
import type { AffichageFormulaires } from "../preferences/affichage-formulaires";
import type { Stockage } from "../preferences/stockage";
import type { Parametres } from "../preferences/structure";
import type { Fenetre } from "../preferences/useFenetre";
import type { Session } from "../session";
import type { SousVue } from "./navigation";
import type { CleEcran } from "./registre";

// What the frame hands to every screen it shows; each screen reads only the part it needs.
export interface ContexteEcran {
  port: PortDonnees;
  session: Session;
  // The screen's title in the registry.
  titre: string;
  fenetre: Fenetre;
  // The one guarded storage of the page; null where the browser refuses storage.
  stockage: Stockage | null;
  // Records per module, for the dashboard; refreshed after any change of data.
  comptes: Record<string, number>;
  rafraichirComptes: () => void;
  // Grows each time the store's data changed from outside this page: what a screen shows is then
  // read again.
  changementsExternes: number;
  changerParametres: (p: Parametres) => void;
  affichage: AffichageFormulaires;
  changerAffichage: (a: AffichageFormulaires) => void;
  // Turns the device's training mode on or off; with a module, opens it in that mode.
  changerFormation: (actif: boolean, moduleId?: string) => void;
  allerModule: (moduleId: string) => void;
  allerEcran: (cle: CleEcran) => void;
  // The module shown and how many times it was opened: each opening starts on its list.
  moduleId: string;
  visiteModule: number;
  signalerModification: (modifie: boolean) => void;
  signalerVue: (vue: SousVue) => void;
  enregistrerRetourSousVue: (gestionnaire: (() => boolean) | null) => void;
}
