import type { Ref } from "preact";
import { useEffect, useRef } from "preact/hooks";
import type { Fiche } from "../../donnees/port";
import type { Champ, ModuleDefinition as Module } from "../../catalogue/catalogue";
import { ENTETE, ESPACEMENTS, styleCellule, type EntreeAlignement } from "./alignement";
import { ValeurCellule } from "./CellulesValeur";
import type { Sens } from "./visibles";
import { CaseLigne, CaseToutSelectionner } from "./CasesSelection";
import { EspaceLignes } from "./EspaceLignes";
import { EnteteTri } from "./EnteteTri";
import { Icone } from "../../ui/Icone";

export interface CibleAlignement {
  idLigne: string;
  colonne: string;
}

interface Props {
  module: Module;
  // The rows in view, and the height of those above and below them (useLignesEnVue).
  lignes: readonly Fiche[];
  espaceAvant: number;
  espaceApres: number;
  corps: Ref<HTMLTableSectionElement>;
  devise: string;
  tri: { colonne: string | null; sens: Sens };
  alignement: EntreeAlignement;
  modeAlignement: boolean;
  cible: CibleAlignement | null;
  selection: ReadonlySet<string>;
  tousCoches: boolean;
  peutEcrire: boolean;
  onTrier: (colonne: string) => void;
  onCibler: (cible: CibleAlignement, activer: boolean) => void;
  onCocher: (id: string) => void;
  onToutCocher: () => void;
  onOuvrir: (fiche: Fiche) => void;
  onModifier: (fiche: Fiche) => void;
}

const VERTICAL = { top: "top", middle: "middle", bottom: "bottom" } as const;

// A click on a row opens its sheet once it is clear no second click follows: a double click
// belongs to the alignment of the cell.
const ATTENTE_DOUBLE_CLIC_MS = 250;

function style(alignement: EntreeAlignement, champ: Champ, idLigne: string) {
  const s = styleCellule(alignement, champ, idLigne);
  return { textAlign: s.h, verticalAlign: VERTICAL[s.v], padding: ESPACEMENTS[s.pad] };
}

export function TableLarge(props: Props) {
  const { module, tri } = props;
  const champs = module.colonnes.map((cle) => module.champs.find((c) => c.cle === cle)!);
  const ouverture = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const annulerOuverture = () => clearTimeout(ouverture.current);
  useEffect(() => annulerOuverture, []);
  const estCible = (idLigne: string, colonne: string) =>
    props.modeAlignement && props.cible?.idLigne === idLigne && props.cible.colonne === colonne;
  // One listener per kind on the body instead of one per cell: a long list redraws faster.
  const ligneDe = (e: Event) => {
    const cellule = (e.target as Element).closest("td");
    const ligne = cellule?.closest("tr[data-id]");
    const fiche = ligne ? props.lignes.find((f) => f.id === ligne.getAttribute("data-id")) : undefined;
    return { cellule, fiche };
  };
  const surClic = (e: MouseEvent) => {
    const { cellule, fiche } = ligneDe(e);
    if (!cellule || !fiche) return;
    const action = (e.target as Element).closest("button")?.getAttribute("data-action");
    if (action === "ouvrir") props.onOuvrir(fiche);
    else if (action === "modifier") props.onModifier(fiche);
    else if (!cellule.dataset.col) return;
    else if (props.modeAlignement) props.onCibler({ idLigne: fiche.id, colonne: cellule.dataset.col }, false);
    else if (e.detail <= 1) {
      annulerOuverture();
      ouverture.current = setTimeout(() => props.onOuvrir(fiche), ATTENTE_DOUBLE_CLIC_MS);
    }
  };
  const surDoubleClic = (e: MouseEvent) => {
    annulerOuverture();
    const { cellule, fiche } = ligneDe(e);
    if (cellule?.dataset.col && fiche) props.onCibler({ idLigne: fiche.id, colonne: cellule.dataset.col }, true);
  };
  const surCoche = (e: Event) => {
    const { fiche } = ligneDe(e);
    if (fiche && (e.target as HTMLInputElement).type === "checkbox") props.onCocher(fiche.id);
  };

  return (
    <table class="mod-table large">
      <thead>
        <tr>
          <CaseToutSelectionner coche={props.tousCoches} onBasculer={props.onToutCocher} />
          {champs.map((champ) => (
            <EnteteTri
              key={champ.cle}
              sens={tri.colonne === champ.cle ? tri.sens : null}
              style={style(props.alignement, champ, ENTETE)}
              class={estCible(ENTETE, champ.cle) ? "cible" : undefined}
              onClick={() =>
                props.modeAlignement
                  ? props.onCibler({ idLigne: ENTETE, colonne: champ.cle }, false)
                  : props.onTrier(champ.cle)
              }
              onDblClick={() => props.onCibler({ idLigne: ENTETE, colonne: champ.cle }, true)}
            >
              {champ.libelle}
              {tri.colonne === champ.cle ? (tri.sens === "asc" ? " [A-Z]" : " [Z-A]") : ""}
            </EnteteTri>
          ))}
          <th scope="col" class="mod-actions-ligne">
            Actions
          </th>
        </tr>
      </thead>
      <tbody ref={props.corps} onClick={surClic} onDblClick={surDoubleClic} onChange={surCoche}>
        <EspaceLignes hauteur={props.espaceAvant} colonnes={champs.length + 2} />
        {props.lignes.map((fiche) => (
          <tr key={fiche.id} data-id={fiche.id} class={props.selection.has(fiche.id) ? "choisie" : undefined}>
            <CaseLigne fiche={fiche} reference={module.colonnes[0]} coche={props.selection.has(fiche.id)} />
            {champs.map((champ, i) => (
              <td
                key={champ.cle}
                data-col={champ.cle}
                style={style(props.alignement, champ, fiche.id)}
                class={estCible(fiche.id, champ.cle) ? "cible" : undefined}
              >
                {i === 0 && fiche.est_exemple && <span class="mod-badge gris marque">EXEMPLE</span>}
                <ValeurCellule champ={champ} fiche={fiche} cle={champ.cle} devise={props.devise} />
              </td>
            ))}
            <td class="mod-actions-ligne">
              <button type="button" class="bouton petit" data-action="ouvrir">
                Ouvrir
              </button>
              {props.peutEcrire && (
                <button
                  type="button"
                  class="mod-bouton-icone"
                  aria-label="Modifier"
                  title="Modifier"
                  data-action="modifier"
                >
                  <Icone nom="crayon" />
                </button>
              )}
            </td>
          </tr>
        ))}
        <EspaceLignes hauteur={props.espaceApres} colonnes={champs.length + 2} />
      </tbody>
    </table>
  );
}
