import { useState } from "preact/hooks";
import { MODULES } from "../../catalogue/catalogue";
import { BoutonAction } from "../cadre/BoutonAction";
import { Icone } from "../Icone";
import { nomPays } from "../preferences/structure";
import { libelleRole } from "../securite/roles";
import type { ContexteEcran } from "../cadre/contexte-ecran";
import { CarteModeCollaborateur } from "./collaborateur/CarteModeCollaborateur";

type Props = Pick<
  ContexteEcran,
  "port" | "session" | "comptes" | "fenetre" | "rafraichirComptes" | "allerModule" | "allerEcran"
>;

export function Accueil({ port, session, comptes, fenetre, rafraichirComptes, allerModule, allerEcran }: Props) {
  const telephone = fenetre.telephone;
  const [message, setMessage] = useState("");
  const { parametres, compte } = session;
  const total = MODULES.reduce((somme, m) => somme + (comptes[m.id] ?? 0), 0);
  const lieu = `${nomPays(parametres)} · ${parametres.devise}`;
  const personne = `${compte.nom_complet} (${libelleRole(compte.role)})`;

  async function chargerExemples() {
    try {
      await port.genererExemples();
      setMessage("");
    } catch (e) {
      setMessage((e as Error).message);
    }
    rafraichirComptes();
  }

  return (
    <section class="ecran accueil">
      <h1 class="titre-ecran">Tableau de bord — {parametres.nomOrganisme}</h1>
      {telephone ? (
        <div class="puces">
          <span class="puce">{lieu}</span>
          <span class="puce">{personne}</span>
        </div>
      ) : (
        <p class="ligne-session">
          {lieu} · Session : <strong>{personne}</strong>
        </p>
      )}
      <div class="actions">
        {total === 0 && !session.collaborateur && session.permissions.peutEcrire && (
          <BoutonAction class="bouton primaire" action={chargerExemples}>
            <Icone nom="exemples" />
            Charger des exemples (5 modules)
          </BoutonAction>
        )}
        <button type="button" class="bouton" onClick={() => allerEcran("aide")}>
          <Icone nom="aide" />
          Guide interactif
        </button>
      </div>
      {message && (
        <p class="ligne-erreur" role="alert">
          {message}
        </p>
      )}
      <div class="indicateurs">
        <div class="carte indicateur">
          <span class="indicateur-libelle">Total enregistrements</span>
          <strong class="indicateur-valeur" data-test="total">
            {total}
          </strong>
        </div>
        <div class="carte indicateur">
          <span class="indicateur-libelle">Modules intégrés</span>
          <strong class="indicateur-valeur">{MODULES.length}</strong>
        </div>
        {port.collaborateur && <CarteModeCollaborateur collaborateur={port.collaborateur} />}
      </div>
      <h2 class="sous-titre">Accès rapide aux cinq modules</h2>
      <div class="acces-rapide">
        {MODULES.map((m) => (
          <button type="button" class="carte acces" key={m.id} onClick={() => allerModule(m.id)}>
            <span class="acces-icone">
              <Icone nom={m.icone} taille={20} />
            </span>
            <span class="acces-nom">{telephone ? m.nomCourt : m.nom}</span>
            <span class="badge">{comptes[m.id] ?? 0}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
