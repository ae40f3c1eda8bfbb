import { effacer, ecrire, lire, type Stockage } from "../../ui/preferences/stockage";
import type { Compte, Structure } from "../port";
import type { ReponseWifi } from "./reponses";

export const CLE_JETON_WIFI = "tavrix-wifi-secondary-token";

// Who works on this phone: the host's token, kept in the tab's session storage so that a reload
// stays signed in (and a closed tab does not), with the account and settings the host gave.
export class SessionTelephone {
  jeton: string;
  compte: Compte | null = null;
  structure: Structure = {};

  constructor(private readonly stockage: Stockage | null) {
    this.jeton = lire(stockage, CLE_JETON_WIFI) ?? "";
  }

  // A token held but no account yet: a reloaded tab, to be checked with the host.
  get aVerifier() {
    return this.jeton !== "" && this.compte === null;
  }

  get ouverte() {
    return this.jeton !== "" && this.compte !== null;
  }

  // The login's answer, or a snapshot's: each may carry the account and the settings as they are now.
  prendre(reponse: ReponseWifi) {
    if (typeof reponse.token === "string" && reponse.token) {
      this.jeton = reponse.token;
      ecrire(this.stockage, CLE_JETON_WIFI, this.jeton);
    }
    if (reponse.compte) this.compte = reponse.compte as Compte;
    if (reponse.structure && typeof reponse.structure === "object") this.structure = reponse.structure as Structure;
  }

  oublier() {
    effacer(this.stockage, CLE_JETON_WIFI);
    this.jeton = "";
    this.compte = null;
  }
}
