import type { Compte } from "../../../donnees/port";
import { BoutonAction } from "../../cadre/BoutonAction";
import { libelleRole } from "../../securite/roles";

interface Props {
  comptes: Compte[];
  inviter: (compte: Compte) => Promise<void>;
  basculer: (compte: Compte) => Promise<void>;
}

export function TableComptes({ comptes, inviter, basculer }: Props) {
  return (
    <div class="carte tableau-defilant">
      <table class="tableau" aria-label="Comptes de l'équipe">
        <thead>
          <tr>
            <th>Identifiant</th>
            <th>Nom</th>
            <th>Rôle</th>
            <th>Premier accès</th>
            <th>Statut</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {comptes.map((c) => {
            const proprietaire = c.role === "proprietaire";
            return (
              <tr key={c.id}>
                <td>{c.identifiant}</td>
                <td>{c.nom_complet}</td>
                <td>{libelleRole(c.role)}</td>
                <td>
                  {proprietaire ? (
                    "—"
                  ) : c.premier_acces === true ? (
                    <span class="badge badge-orange">À personnaliser</span>
                  ) : (
                    <span class="badge badge-vert">Personnalisé</span>
                  )}
                </td>
                <td>
                  <span class={`badge ${c.actif ? "badge-vert" : "badge-rouge"}`}>{c.actif ? "Actif" : "Révoqué"}</span>
                </td>
                <td class="actions-compte">
                  {proprietaire ? (
                    "Maître"
                  ) : (
                    <>
                      {c.actif && (
                        <BoutonAction class="bouton petit" action={() => inviter(c)}>
                          Inviter (15 min)
                        </BoutonAction>
                      )}
                      <BoutonAction class={`bouton petit ${c.actif ? "destructif" : ""}`} action={() => basculer(c)}>
                        {c.actif ? "Révoquer" : "Réactiver"}
                      </BoutonAction>
                    </>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
