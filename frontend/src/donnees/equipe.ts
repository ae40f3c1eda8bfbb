import type { EntreeConflit } from "../collaboration/conflits";

// What only the host offers: its Wi-Fi sharing, the team's invitations, synchronisation packages
// and the native file and link openers. A collaborator's phone has none of it.

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: string;
  // Data URI of the link's QR code, with a freshly created invitation.
  qr?: string;
}

export interface SessionWifi {
  token: string;
  compte_id: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  cree_le_ms: number;
  derniere_activite_ms: number;
  expire_le_ms: number;
  revoquee: boolean;
}

export interface EtatServeurWifi {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: SessionWifi[];
  revision: number;
  // While too many wrong invitation codes make every device wait: when that wait ends (ms).
  codes_suspendus_jusqu_ms: number | null;
}

export const PORT_WIFI_DEFAUT = 47820;

export const ETAT_WIFI_DEFAUT: EtatServeurWifi = {
  actif: false,
  ip: "127.0.0.1",
  port: PORT_WIFI_DEFAUT,
  url_base: "",
  sessions: [],
  revision: 0,
  codes_suspendus_jusqu_ms: null,
};

export interface PaquetExporte {
  nom_fichier: string;
  contenu: string;
  suppressions: number;
}

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: EntreeConflit[];
}

export interface PortEquipe {
  demarrerServeurWifi(port: number): Promise<EtatServeurWifi>;
  arreterServeurWifi(): Promise<void>;
  etatServeurWifi(): Promise<EtatServeurWifi>;
  revoquerSessionWifi(token: string): Promise<void>;
  // A number that changes whenever data changed, cheap enough to ask every 2 s.
  revisionDonnees(): Promise<number>;

  creerInvitation(compteId: string, adresseBase: string): Promise<Invitation>;
  lireInvitations(): Promise<Invitation[]>;
  validerInvitation(code: string): Promise<string>;
  codeQr(texte: string, taille: number): Promise<string>;

  exporterPaquetSync(): Promise<PaquetExporte>;
  importerPaquetSync(contenu: string): Promise<BilanImport>;
  // The full path of the file written in the documents folder.
  enregistrerFichierLocal(nomFichier: string, contenuBase64: string): Promise<string>;
  ouvrirUrlExterne(url: string): Promise<void>;
}
