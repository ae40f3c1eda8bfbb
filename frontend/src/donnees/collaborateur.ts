import type { ChoixConflit, EntreeConflit } from "../collaboration/conflits";
import type { Compte } from "./port";
import type { DescriptionHote } from "./wifi/detection";
import type { ReponseWifi } from "./wifi/reponses";

// What only a collaborator's page has: its Wi-Fi session with the host, the offline queue and
// the conflicts met while sending it. The host's own page has none of it.

export interface EtatCollaborateur {
  description: DescriptionHote | null;
  // The invitation code of the page's address.
  invite: string;
  compte: Compte | null;
  enLigne: boolean;
  // The logged-in account's operations waiting to be sent.
  enAttente: number;
  // Every operation waiting on this device, whoever made it.
  enAttenteTotal: number;
  conflits: EntreeConflit[];
  // The last thing the person must know about their changes (kept offline, refused, storage full).
  avis: string;
  // Why the page is back on the join screen, when it was not the person's choice.
  messageDeconnexion: string;
}

// The login body of the host's route: hashes only, never the PIN or the password.
export interface Identification {
  identifiant: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex: string;
  code_invite: string;
  nouveau_sel_hex: string;
  nouveau_pin_hash_hex: string;
  nouveau_mdp_hash_hex: string;
}

export interface PortCollaborateur {
  readonly libelleAppareil: string;
  etat(): EtatCollaborateur;
  // Called on every change of the state above; returns the unsubscription.
  abonner(ecouteur: () => void): () => void;
  // A session ended by the host (revoked, expired): the page returns to the join screen with the message.
  surDeconnexionForcee(ecouteur: (message: string) => void): () => void;

  // The answer object, or null when the host could not be reached.
  rejoindre(code: string): Promise<ReponseWifi | null>;
  sel(identifiant: string): Promise<ReponseWifi | null>;
  connecter(identification: Identification): Promise<ReponseWifi | null>;
  synchroniser(): Promise<void>;
  resoudreConflitEnAttente(choix: ChoixConflit): Promise<void>;
  reporterConflits(): void;
  abandonnerOperationsEnAttente(): void;
  // A number that changes whenever the displayed data changed.
  revisionDonnees(): Promise<number>;
}
