import type { Ref } from "preact";
import type { Fiche } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { formaterMontant } from "../../champs/nombres";
import { colonnesTelephone, enteteCourt, estColonneMontant, totauxColonnes } from "./affichage";
import { ValeurCellule } from "./CellulesValeur";
import type { Sens } from "./visibles";
import { CaseLigne, CaseToutSelectionner } from "./CasesSelection";
import { EspaceLignes } from "./EspaceLignes";
import { EnteteTri } from "./EnteteTri";
import { Icone } from "../../ui/Icone";

interface Props {
  module: Module;
  visibles: readonly Fiche[];
  // The rows in view, and the height of those above and below them (useLignesEnVue).
  lignes: readonly Fiche[];
  espaceAvant: number;
  espaceApres: number;
  corps: Ref<HTMLTableSectionElement>;
  devise: string;
  tri: { colonne: string | null; sens: Sens };
  selection: ReadonlySet<string>;
  tousCoches: boolean;
  onTrier: (colonne: string) => void;
  onCocher: (id: string) => void;
  onToutCocher: () => void;
  onOuvrir: (fiche: Fiche) => void;
  onActions: (fiche: Fiche) => void;
}

export function TableTelephone(props: Props) {
  const { module, tri } = props;
  const colonnes = colonnesTelephone(module);
  const champ = (cle: string) => module.champs.find((c) => c.cle === cle);
  const montants = colonnes.filter((c) => estColonneMontant(module, c));
  const totaux = props.visibles.length > 0 && montants.length > 0 ? totauxColonnes(props.visibles, montants) : null;
  const alignement = (cle: string) => {
    const c = champ(cle);
    if (montants.includes(cle)) return "droite";
    return c?.type === "date" || c?.type === "statut" ? "centre" : "gauche";
  };
  const ficheDe = (e: Event) => {
    const ligne = (e.target as Element).closest("tr[data-id]");
    return ligne ? props.lignes.find((f) => f.id === ligne.getAttribute("data-id")) : undefined;
  };
  const surClic = (e: MouseEvent) => {
    const fiche = ficheDe(e);
    const cible = e.target as Element;
    if (!fiche) return;
    if (cible.closest("button[data-action=actions]")) props.onActions(fiche);
    else if (cible.closest("td[data-col]")) props.onOuvrir(fiche);
  };
  const surCoche = (e: Event) => {
    const fiche = ficheDe(e);
    if (fiche && (e.target as HTMLInputElement).type === "checkbox") props.onCocher(fiche.id);
  };

  return (
    <table class="mod-table telephone">
      <thead>
        <tr>
          <CaseToutSelectionner coche={props.tousCoches} onBasculer={props.onToutCocher} />
          {colonnes.map((cle) => (
            <EnteteTri
              key={cle}
              sens={tri.colonne === cle ? tri.sens : null}
              class={alignement(cle)}
              onClick={() => props.onTrier(cle)}
            >
              {enteteCourt(champ(cle)?.libelle ?? cle)}
              {tri.colonne === cle ? (tri.sens === "asc" ? " ▲" : " ▼") : ""}
            </EnteteTri>
          ))}
          <th scope="col" class="mod-actions-ligne" aria-label="Actions" />
        </tr>
      </thead>
      <tbody ref={props.corps} onClick={surClic} onChange={surCoche}>
        <EspaceLignes hauteur={props.espaceAvant} colonnes={colonnes.length + 2} />
        {props.lignes.map((fiche) => (
          <tr key={fiche.id} data-id={fiche.id} class={props.selection.has(fiche.id) ? "choisie" : undefined}>
            <CaseLigne fiche={fiche} reference={module.colonnes[0]} coche={props.selection.has(fiche.id)} />
            {colonnes.map((cle, i) => (
              <td key={cle} data-col={cle} class={alignement(cle)}>
                {i === 0 && fiche.est_exemple && <span class="mod-badge gris marque">EX</span>}
                <ValeurCellule champ={champ(cle)} fiche={fiche} cle={cle} devise={props.devise} petit />
              </td>
            ))}
            <td class="mod-actions-ligne">
              <button type="button" class="mod-bouton-icone" aria-label="Actions" data-action="actions">
                <Icone nom="actions" />
              </button>
            </td>
          </tr>
        ))}
        <EspaceLignes hauteur={props.espaceApres} colonnes={colonnes.length + 2} />
      </tbody>
      {totaux && (
        <tfoot>
          <tr class="mod-totaux">
            <td />
            {colonnes.map((cle, i) => (
              <td key={cle} class={alignement(cle)}>
                {i === 0
                  ? `Total (${props.visibles.length})`
                  : montants.includes(cle)
                    ? formaterMontant(totaux[cle], props.devise)
                    : ""}
              </td>
            ))}
            <td />
          </tr>
        </tfoot>
      )}
    </table>
  );
}
