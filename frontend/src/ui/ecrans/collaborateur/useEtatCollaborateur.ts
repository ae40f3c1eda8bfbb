import { useEffect, useState } from "preact/hooks";
import type { EtatCollaborateur, PortCollaborateur } from "../../../donnees/collaborateur";

// The collaborator's state, drawn again at each of its changes.
export function useEtatCollaborateur(collaborateur: PortCollaborateur): EtatCollaborateur {
  const [etat, setEtat] = useState(() => collaborateur.etat());
  useEffect(() => {
    setEtat(collaborateur.etat());
    return collaborateur.abonner(() => setEtat(collaborateur.etat()));
  }, [collaborateur]);
  return etat;
}
