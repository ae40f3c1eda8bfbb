import type { ComponentChildren } from "preact";
import { Dialogue } from "../../ui/cadre/Dialogue";

interface Props {
  titre: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onFermer: () => void;
  onOuvrir: () => void;
  onModifier: () => void;
  onSupprimer: () => void;
  actionsDocuments?: ComponentChildren;
}

// The phone row's menu: everything the wide table offers as buttons, in one sheet.
export function FeuilleActions(props: Props) {
  return (
    <Dialogue voile="mod-voile" classe="mod-feuille" libelle={props.titre} fermer={props.onFermer} fermerSurVoile>
      <div class="mod-feuille-entete">
        <button type="button" class="bouton petit" onClick={props.onFermer}>
          Retour
        </button>
        <h2>{props.titre}</h2>
        <button type="button" class="bouton petit" onClick={props.onFermer}>
          Fermer
        </button>
      </div>
      <button type="button" class="mod-entree" onClick={props.onOuvrir}>
        Ouvrir la fiche détaillée
      </button>
      {props.peutEcrire && (
        <button type="button" class="mod-entree" onClick={props.onModifier}>
          Modifier l'enregistrement
        </button>
      )}
      {props.actionsDocuments}
      {props.peutSupprimer && (
        <button type="button" class="mod-entree danger" onClick={props.onSupprimer}>
          Supprimer
        </button>
      )}
    </Dialogue>
  );
}
