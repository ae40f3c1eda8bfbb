import { effacer, ecrire, lire, type Stockage } from "../ui/preferences/stockage";
import type { PortFormation } from "./formation";

export const CLE_MODE_FORMATION = "tavrix-wifi-mode-formation";

// Training on a collaborator's phone: the mode belongs to the tab, as the host's belongs to its
// process, and a reload finds it as it was. The course itself (quiz, titles) needs the host's
// store and PDF writer: it is followed there.
export class FormationWifi implements PortFormation {
  readonly cours = null;
  private actifDansOnglet: boolean;

  constructor(private readonly session: Stockage | null) {
    this.actifDansOnglet = lire(session, CLE_MODE_FORMATION) === "1";
  }

  get actif() {
    return this.actifDansOnglet;
  }

  async modeFormation() {
    return this.actifDansOnglet;
  }

  async changerModeFormation(actif: boolean) {
    this.regler(actif);
    return actif;
  }

  regler(actif: boolean) {
    this.actifDansOnglet = actif;
    if (actif) ecrire(this.session, CLE_MODE_FORMATION, "1");
    else effacer(this.session, CLE_MODE_FORMATION);
  }
}
