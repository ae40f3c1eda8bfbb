export const MESSAGE_HOTE_SEUL = "Action réservée à l'appareil maître : indisponible en mode collaborateur.";

async function refuser(..._arguments: unknown[]): Promise<never> {
  throw new Error(MESSAGE_HOTE_SEUL);
}

// What the host keeps to itself, refused on a phone with one sentence: its team, journal,
// settings, backups, examples and its own lock screen.
export class RefusHote {
  initialiserAppareil = refuser;
  deverrouiller = refuser;
  comptesVerrouillage = refuser;
  genererExemples = refuser;
  effacerExemples = refuser;
  lireJournal = refuser;
  verifierJournal = refuser;
  lireComptes = refuser;
  creerCollaborateur = refuser;
  changerCompteActif = refuser;
  enregistrerParametres = refuser;
  exporterSauvegarde = refuser;
  restaurerSauvegarde = refuser;
}
