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
