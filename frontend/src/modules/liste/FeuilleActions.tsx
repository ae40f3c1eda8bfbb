import type { ComponentChildren } from "preact";
import { useFermetureSurRetour } from "../../ui/cadre/fermetures";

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
  useFermetureSurRetour(true, props.onFermer);
  return (
    <div class="mod-voile" role="presentation" onClick={(e) => e.target === e.currentTarget && props.onFermer()}>
      <div class="mod-feuille" role="dialog" aria-label={props.titre}>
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
      </div>
    </div>
  );
}
