import type { Invitation } from "../../../donnees/equipe";
import { BoutonAction } from "../../cadre/BoutonAction";

interface Props {
  invitation: Invitation;
  message: string;
  qr: string;
  copierLien: () => void;
  copierMessage: () => void;
  envoyerWhatsApp: () => Promise<void>;
}

// The invitation made last in this visit of the page: its code, link, message and QR code.
export function BlocInvitation({ invitation, message, qr, copierLien, copierMessage, envoyerWhatsApp }: Props) {
  return (
    <div class="carte bloc-invitation" data-testid="invitation-affichee">
      <div class="invitation-texte">
        <p>
          Code d'invitation 15 minutes : <strong data-testid="code-invitation">{invitation.code}</strong>
        </p>
        <p>
          Lien exact : <span class="lien-invitation">{invitation.lien_local}</span>
        </p>
        <pre class="message-invitation">{message}</pre>
        <div class="actions">
          <button type="button" class="bouton" onClick={copierLien}>
            Copier le lien
          </button>
          <button type="button" class="bouton" onClick={copierMessage}>
            Copier l'invitation
          </button>
          <BoutonAction class="bouton primaire" action={envoyerWhatsApp}>
            Envoyer sur WhatsApp
          </BoutonAction>
        </div>
      </div>
      {qr && (
        <figure class="qr-invitation">
          <img
            src={qr}
            width={176}
            height={176}
            alt={`QR Code invitation ${invitation.code}`}
            data-testid="qr-invitation-wifi"
          />
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      )}
    </div>
  );
}
