import type { PortCollaborateur } from "../../../donnees/collaborateur";
import { useEtatCollaborateur } from "./useEtatCollaborateur";

// The home screen's word on the link with the host, on a collaborator's page.
export function CarteModeCollaborateur({ collaborateur }: { collaborateur: PortCollaborateur }) {
  const { enLigne } = useEtatCollaborateur(collaborateur);
  return (
    <div class="carte indicateur">
      <span class="indicateur-libelle">Mode collaborateur</span>
      <strong class="indicateur-valeur">{enLigne ? "Wi-Fi synchronisé" : "Hors ligne"}</strong>
    </div>
  );
}
