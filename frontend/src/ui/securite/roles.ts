import type { Permissions } from "../../donnees/port";

const LIBELLES: Record<string, string> = {
  proprietaire: "Propriétaire",
  gestionnaire: "Gestionnaire",
  operateur: "Opérateur",
  lecteur: "Lecteur",
};

// Any role outside the four known keys reads as the most restricted one.
export function libelleRole(role: unknown): string {
  return (typeof role === "string" && Object.hasOwn(LIBELLES, role) ? LIBELLES[role] : undefined) ?? "Lecteur";
}

// What a page answers when the role lacks the right to change records.
export const REFUS_ROLE = {
  peutEcrire: "Rôle Lecteur : enregistrement refusé (lecture seule).",
  peutSupprimer: "Votre rôle ne permet pas la suppression d'enregistrements.",
} as const;

const AUCUNE: Permissions = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

// The host decides for its own accounts; a collaborator's page works it out from the role it
// was given, to hide what the host would refuse anyway.
export function permissionsDuRole(role: unknown): Permissions {
  switch (role) {
    case "proprietaire":
      return {
        peutEcrire: true,
        peutSupprimer: true,
        peutGererEquipe: true,
        peutGererParametres: true,
        peutVoirAudit: true,
      };
    case "gestionnaire":
      return { ...AUCUNE, peutEcrire: true, peutSupprimer: true, peutVoirAudit: true };
    case "operateur":
      return { ...AUCUNE, peutEcrire: true };
    default:
      return AUCUNE;
  }
}
