import type { RequeteDocument } from "../documents/requete";

// The one interface through which every screen reads and writes data. The host window and a
// browser on this PC use the command bridge; a collaborator's phone uses the Wi-Fi API.
// Screens never know which one they hold.

import type { ChoixConflit } from "../collaboration/conflits";
import type { PortCollaborateur } from "./collaborateur";
import type { PortEquipe } from "./equipe";
import type { PortFormation } from "./formation";

export type Role = "proprietaire" | "gestionnaire" | "operateur" | "lecteur";

export interface Permissions {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

export interface Compte {
  id: string;
  nom_complet: string;
  identifiant: string;
  role: Role;
  actif: boolean;
  telephone_whatsapp?: string;
  cree_le?: string;
  [cle: string]: unknown;
}

// What the lock screen may know before anyone is unlocked: who can be chosen, nothing secret.
export interface CompteVerrouillage {
  identifiant: string;
  nom_complet: string;
  actif: boolean;
}

export interface EtatApplication {
  initialise: boolean;
  compte: Compte | null;
  permissions: Permissions | null;
}

// A module record: field values under their keys plus the stamped metadata.
export interface Fiche {
  id: string;
  op_uuid?: string;
  version_enregistrement?: number;
  cree_le?: string;
  modifie_le?: string;
  est_exemple?: boolean;
  est_formation?: boolean;
  [cle: string]: unknown;
}

// What became of a save: applied by the store that holds the data, or, on a phone that cannot
// reach the host, kept on the phone until it can (`enAttente`).
export interface Enregistrement {
  fiche: Fiche;
  enAttente: boolean;
}

export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

export interface VerificationJournal {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

export interface Initialisation {
  identifiant: string;
  pin: string;
  paysCode: string;
  nomOrganisme: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export interface NouveauCollaborateur {
  nom_complet: string;
  identifiant: string;
  mot_de_passe: string;
  pin: string;
  role: Role;
  telephone_whatsapp: string;
}

// A document's PDF bytes in base64 and its number of pages.
export interface PdfGenere {
  base64: string;
  pages: number;
}

// The settings object `structure`; its keys are those of the settings screen.
export type Structure = Record<string, unknown>;

// A save made on a version that is no longer the stored one: someone else saved the record
// meanwhile. Carries the record as it is stored now.
export class ConflitVersion extends Error {
  constructor(readonly current: Fiche) {
    super("Conflit de version : cette fiche a été modifiée ailleurs.");
  }
}

// A backup refused for what the file is or where it goes rather than for its phrase or content:
// too large, or no room on the disk. The dialog shows its own sentence.
export class RefusFichierSauvegarde extends Error {}

// Fraction of a chosen file sent so far, 0 to 1.
export type Progression = (fraction: number) => void;

// Export of the encrypted backup: `chemin` is null when the file could not be written, and
// `message` then says why.
export interface ResultatExportSauvegarde {
  chemin: string | null;
  message: string;
}

export interface BilanRestauration {
  tables: number;
  fiches: number;
  // The restored settings over their defaults; null when the file held none.
  structure: Structure | null;
}

export interface PortDonnees {
  // The host's own operations; null where the page is not the host's.
  readonly equipe: PortEquipe | null;
  // A collaborator's own operations; null where the page is the host's.
  readonly collaborateur: PortCollaborateur | null;
  // Training mode, held by the device the page runs on, and the course where it is followed.
  readonly formation: PortFormation;

  etatApplication(): Promise<EtatApplication>;
  initialiserAppareil(donnees: Initialisation): Promise<EtatApplication>;
  deverrouiller(identifiant: string, pin: string): Promise<EtatApplication>;
  verrouiller(): Promise<void>;
  comptesVerrouillage(): Promise<CompteVerrouillage[]>;

  lireTable(table: string): Promise<Fiche[]>;
  lireFiche(table: string, id: string): Promise<Fiche | null>;
  // With `versionBase` (the version the form was opened at), a newer stored record rejects the
  // save with ConflitVersion.
  enregistrerFiche(
    table: string,
    valeurs: Record<string, unknown>,
    formation: boolean,
    versionBase?: number,
  ): Promise<Enregistrement>;
  // Writes the chosen side as a version above both.
  resoudreConflit(table: string, local: Fiche, distant: Fiche, choix: ChoixConflit): Promise<Fiche>;
  supprimerFiches(table: string, ids: string[]): Promise<number>;
  compterFiches(): Promise<Record<string, number>>;
  genererExemples(): Promise<number>;
  effacerExemples(): Promise<number>;

  lireJournal(): Promise<EntreeJournal[]>;
  verifierJournal(): Promise<VerificationJournal>;

  lireComptes(): Promise<Compte[]>;
  creerCollaborateur(donnees: NouveauCollaborateur): Promise<Compte>;
  // false revokes, true reactivates; an account already so is left as it is.
  changerCompteActif(id: string, actif: boolean): Promise<Compte>;

  lireParametres(): Promise<Structure>;
  enregistrerParametres(structure: Structure): Promise<Structure>;

  // Rendered by the host's core, so a phone's document is the host's document.
  genererPdf(requete: RequeteDocument): Promise<PdfGenere>;
  exporterSauvegarde(phrase: string): Promise<ResultatExportSauvegarde>;
  // The chosen file goes to the host in pieces, whatever its size, and is restored there from disk.
  restaurerSauvegarde(fichier: Blob, phrase: string, progression?: Progression): Promise<BilanRestauration>;
}
