import { Dialogue } from "../../cadre/Dialogue";

interface Props {
  // Resolves once the sharing runs, or failed to start (the screen's message says why).
  activer: () => Promise<void>;
  annuler: () => void;
}

// An invitation is for a phone, which reaches the host only through the Wi-Fi sharing: while it
// is stopped, the link and QR code would lead nowhere, so starting it comes first.
export function OffrePartage({ activer, annuler }: Props) {
  return (
    <Dialogue
      titre="Partage Wi-Fi local arrêté"
      fermer={annuler}
      boutons={[
        { libelle: "Annuler", action: annuler },
        { libelle: "Activer le partage et inviter", action: activer, genre: "primaire" },
      ]}
    >
      Les téléphones rejoignent l'équipe par le partage Wi-Fi local, qui est arrêté : sans lui, le lien et le QR Code de
      l'invitation ne mèneraient nulle part. Activer le partage maintenant ?
    </Dialogue>
  );
}
