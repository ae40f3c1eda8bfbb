import type { EtatServeurWifi, SessionWifi } from "../../../donnees/equipe";
import { BoutonAction } from "../../cadre/BoutonAction";
import { libelleRole } from "../../securite/roles";

interface Props {
  etat: EtatServeurWifi;
  basculer: () => Promise<void>;
  revoquer: (session: SessionWifi) => Promise<void>;
}

// The window on Windows is Edge: its address names the system. Windows' firewall, not the page,
// decides whether phones get in, so only there is the way to let them in told.
const sousWindows = () => navigator.userAgent.includes("Windows");

const heure = (ms: number) => new Date(ms).toLocaleTimeString("fr-FR", { hour12: false });

export const codesSuspendus = (jusqua: number) =>
  `Trop de codes d'invitation erronés sur le réseau : la vérification des codes est suspendue pour tous les appareils jusqu'à ${heure(jusqua)}.`;

// The Wi-Fi sharing: its state, its switch and the devices connected through it.
export function CartePartage({ etat, basculer, revoquer }: Props) {
  return (
    <div class="carte equipe-partage">
      <div class="entete-carte">
        <h2 class="titre-carte">Partage Wi-Fi local multi-appareils</h2>
        <span class={`badge ${etat.actif ? "badge-vert" : ""}`} data-testid="etat-wifi">
          {etat.actif ? `Actif · ${etat.url_base}` : "Serveur Wi-Fi arrêté"}
        </span>
      </div>
      <p>
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur
        navigateur ou QR Code sur le même réseau Wi-Fi.
      </p>
      {etat.actif && (
        <p class="adresse-wifi">
          Adresse : <strong>{etat.ip}</strong> · Port : <strong>{etat.port}</strong> · Lien téléphone :{" "}
          <a href={etat.url_base} target="_blank" rel="noopener noreferrer">
            {etat.url_base}
          </a>
        </p>
      )}
      {etat.actif && sousWindows() && (
        <p class="aide-pare-feu" data-testid="aide-pare-feu">
          Si les téléphones n'arrivent pas à se connecter : sur ce PC, ouvrez Paramètres, puis Réseau et Internet,
          cliquez sur le réseau Wi-Fi ou Ethernet utilisé et choisissez « Réseau privé » (sur un réseau public, Windows
          bloque les téléphones) ; si cela ne suffit pas, relancez l'installation de TAVRIX Velorin Pro, qui autorise à
          nouveau les téléphones dans le pare-feu de Windows.
        </p>
      )}
      <div class="actions">
        <BoutonAction class={`bouton ${etat.actif ? "destructif" : "primaire"}`} action={basculer}>
          {etat.actif ? "Arrêter le partage Wi-Fi" : "Activer le partage Wi-Fi local"}
        </BoutonAction>
      </div>
      {etat.codes_suspendus_jusqu_ms !== null && (
        <p class="boite-info" role="status" data-testid="codes-suspendus">
          {codesSuspendus(etat.codes_suspendus_jusqu_ms)}
        </p>
      )}
      {etat.actif && (
        <div class="appareils">
          <h3>Appareils secondaires connectés ({etat.sessions.length})</h3>
          {etat.sessions.length === 0 ? (
            <p>
              Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code
              ou son lien d'invitation (15 min).
            </p>
          ) : (
            <div class="tableau-defilant">
              <table class="tableau">
                <thead>
                  <tr>
                    <th>Collaborateur</th>
                    <th>Rôle</th>
                    <th>Appareil</th>
                    <th>Dernière activité</th>
                    <th>Action</th>
                  </tr>
                </thead>
                <tbody>
                  {etat.sessions.map((s) => (
                    <tr key={s.token}>
                      <td>
                        {s.nom_complet} ({s.identifiant})
                      </td>
                      <td>{libelleRole(s.role)}</td>
                      <td>{s.device_label}</td>
                      <td>{heure(s.derniere_activite_ms)}</td>
                      <td>
                        <BoutonAction class="bouton petit destructif" action={() => revoquer(s)}>
                          Révoquer cet appareil
                        </BoutonAction>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </div>
      )}
    </div>
  );
}
