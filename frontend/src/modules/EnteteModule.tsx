import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import type { SousVue } from "../ui/cadre/navigation";
import { ligneCompte } from "./liste/affichage";

interface Props {
  module: Module;
  vue: SousVue;
  edition: boolean;
  etroit: boolean;
  visibles: readonly Fiche[];
  peutEcrire: boolean;
  versListe: () => void;
}

// The module's title and count; outside the list, the way back to it (a bar of its own on a phone).
export function EnteteModule(props: Props) {
  const { module, vue, etroit } = props;
  const tousExemples = props.visibles.length > 0 && props.visibles.every((f) => f.est_exemple);
  const titreContexte = vue === "fiche" ? "Fiche · " : props.edition ? "Modifier · " : "Nouveau · ";
  return (
    <>
      {vue !== "liste" && etroit && (
        <div class="mod-barre-contexte">
          <button type="button" class="bouton petit" onClick={props.versListe}>
            Retour
          </button>
          <span class="mod-barre-contexte-titre">
            {titreContexte}
            {module.objetCentral}
          </span>
          <button type="button" class="bouton petit" onClick={props.versListe}>
            {vue === "fiche" ? "Fermer" : "Annuler"}
          </button>
        </div>
      )}
      <header class="mod-entete">
        <div>
          <h1>{module.nom}</h1>
          <p class="mod-compte">{ligneCompte(props.visibles.length, tousExemples, props.peutEcrire)}</p>
        </div>
        {vue !== "liste" && !etroit && (
          <button type="button" class="bouton" onClick={props.versListe}>
            Retour à la liste
          </button>
        )}
      </header>
    </>
  );
}
