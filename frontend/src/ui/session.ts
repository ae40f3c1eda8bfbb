import type { Compte, Permissions } from "../donnees/port";
import type { Parametres } from "./preferences/structure";

// What the frame hands to the screens it hosts about who works and with which settings.
export interface Session {
  compte: Compte;
  permissions: Permissions;
  parametres: Parametres;
  devise: string;
  formation: boolean;
  collaborateur: boolean;
}
