import type { ComponentChildren } from "preact";
import type { Fiche } from "../../donnees/port";
import { couleurBadge } from "../liste/affichage";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { estChampMontant, formaterMontant } from "../../champs/nombres";
import { libelleCourt } from "../presentation/libelles";

interface Props {
  module: Module;
  fiche: Fiche;
  devise: string;
  etroit: boolean;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onSupprimer: () => void;
  onModifier: () => void;
  actionsDocuments?: ComponentChildren;
}

export function Badge(props: { statut: unknown; petit?: boolean }) {
  return (
    <span class={`mod-badge ${couleurBadge(props.statut)}${props.petit ? " petit" : ""}`}>
      {String(props.statut ?? "")}
    </span>
  );
}

export function FicheDetail(props: Props) {
  const { module, fiche, devise } = props;
  const premiere = fiche[module.colonnes[0]];
  const reference =
    premiere !== undefined && premiere !== null && String(premiere) !== "" ? String(premiere) : fiche.id.slice(0, 8);
  const aStatut = module.champs.some((c) => c.type === "statut");
  return (
    <section class="mod-fiche">
      <header class="mod-fiche-entete">
        <div>
          <h2>
            Fiche {module.objetCentral} — {reference}
          </h2>
          <p class="mod-discret">Version {String(fiche.version_enregistrement ?? 1)}</p>
        </div>
        {aStatut && fiche.statut !== undefined && <Badge statut={fiche.statut} />}
      </header>
      <dl class={props.etroit ? "mod-fiche-grille etroit" : "mod-fiche-grille"}>
        {module.champs.map((champ) => {
          const present = Object.prototype.hasOwnProperty.call(fiche, champ.cle);
          const v = fiche[champ.cle];
          const texte = estChampMontant(champ) ? formaterMontant(v, devise) : present ? String(v ?? "") : "—";
          const large = props.etroit && (champ.type === "textarea" || texte.length > 26);
          return (
            <div key={champ.cle} class={large ? "mod-fiche-item large" : "mod-fiche-item"}>
              <dt>{libelleCourt(champ, devise)}</dt>
              <dd>{champ.type === "statut" && present ? <Badge statut={v} /> : texte}</dd>
            </div>
          );
        })}
      </dl>
      <div class="mod-fiche-actions">
        {props.peutSupprimer && (
          <button type="button" class="bouton destructif" onClick={props.onSupprimer}>
            Supprimer
          </button>
        )}
        {props.peutEcrire && (
          <button type="button" class="bouton primaire" onClick={props.onModifier}>
            Modifier
          </button>
        )}
        {props.actionsDocuments}
      </div>
    </section>
  );
}
