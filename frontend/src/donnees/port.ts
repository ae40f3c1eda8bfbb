// The one interface through which every screen reads and writes data. The host window and a
// browser on this PC use the command bridge; a collaborator's phone uses the Wi-Fi API.
// Screens never know which one they hold.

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

// The settings object `structure`; its keys are those of the settings screen.
export type Structure = Record<string, unknown>;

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
  etatApplication(): Promise<EtatApplication>;
  initialiserAppareil(donnees: Initialisation): Promise<EtatApplication>;
  deverrouiller(identifiant: string, pin: string): Promise<EtatApplication>;
  verrouiller(): Promise<void>;
  comptesVerrouillage(): Promise<CompteVerrouillage[]>;

  lireTable(table: string): Promise<Fiche[]>;
  lireFiche(table: string, id: string): Promise<Fiche | null>;
  enregistrerFiche(table: string, valeurs: Record<string, unknown>, formation: boolean): Promise<Fiche>;
  supprimerFiches(table: string, ids: string[]): Promise<number>;
  compterFiches(): Promise<Record<string, number>>;
  genererExemples(): Promise<number>;
  effacerExemples(): Promise<number>;

  lireJournal(): Promise<EntreeJournal[]>;
  verifierJournal(): Promise<VerificationJournal>;

  lireComptes(): Promise<Compte[]>;
  creerCollaborateur(donnees: NouveauCollaborateur): Promise<Compte>;
  basculerCompteActif(id: string): Promise<Compte>;

  lireParametres(): Promise<Structure>;
  enregistrerParametres(structure: Structure): Promise<Structure>;

  exporterSauvegarde(phrase: string): Promise<ResultatExportSauvegarde>;
  restaurerSauvegarde(contenu: string, phrase: string): Promise<BilanRestauration>;
}
