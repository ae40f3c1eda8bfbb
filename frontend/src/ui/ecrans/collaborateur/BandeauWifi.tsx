import { useLayoutEffect, useRef } from "preact/hooks";
import { DialogueConflit } from "../../../collaboration/DialogueConflit";
import type { PortCollaborateur } from "../../../donnees/collaborateur";
import { BoutonAction } from "../../cadre/BoutonAction";
import { libelleRole } from "../../securite/roles";
import { useEtatCollaborateur } from "./useEtatCollaborateur";
import "./collaborateur.css";

interface Props {
  collaborateur: PortCollaborateur;
  deconnecter: () => Promise<void>;
}

// The banner sticks to the top of the window, whatever is scrolled, so being offline is never out
// of sight; the frame's own sticky bars sit under it at its measured height.
function useHauteurPartagee(element: { current: HTMLElement | null }) {
  useLayoutEffect(() => {
    const racine = document.documentElement;
    const mesure = new ResizeObserver(() =>
      racine.style.setProperty("--haut-bandeau", `${element.current?.offsetHeight ?? 0}px`),
    );
    mesure.observe(element.current!);
    return () => {
      mesure.disconnect();
      racine.style.removeProperty("--haut-bandeau");
    };
  }, []);
}

// Above the frame of a collaborator's page: whether the host is reached, who works, what waits;
// and the conflicts met while the waiting changes were sent.
export function BandeauWifi({ collaborateur, deconnecter }: Props) {
  const etat = useEtatCollaborateur(collaborateur);
  const bandeau = useRef<HTMLDivElement>(null);
  useHauteurPartagee(bandeau);
  const compte = etat.compte;
  const conflit = etat.conflits[0];
  return (
    <>
      <div
        ref={bandeau}
        class={`bandeau-wifi ${etat.enLigne ? "en-ligne" : "hors-ligne"}`}
        role="status"
        data-testid="bandeau-wifi"
      >
        <span class="bandeau-wifi-texte">
          {etat.enLigne ? "Connecté au Wi-Fi équipe" : "Hors ligne (brouillons locaux actifs)"}
          {compte && ` · ${compte.nom_complet || compte.identifiant} (${libelleRole(compte.role)})`}
          {etat.enAttente > 0 && ` · ${etat.enAttente} opération(s) en attente`}
        </span>
        <span class="bandeau-wifi-actions">
          <BoutonAction class="bouton-bandeau" action={() => collaborateur.synchroniser()}>
            Synchroniser
          </BoutonAction>
          <BoutonAction class="bouton-bandeau" action={deconnecter}>
            Déconnexion
          </BoutonAction>
        </span>
        {etat.avis && <span class="bandeau-wifi-avis">{etat.avis}</span>}
      </div>
      {conflit && (
        <DialogueConflit
          entree={conflit}
          restants={etat.conflits.length}
          resoudre={(choix) => collaborateur.resoudreConflitEnAttente(choix)}
          reporter={() => collaborateur.reporterConflits()}
        />
      )}
    </>
  );
}
