import type { Fiche } from "../../donnees/port";
import type { Champ, Module } from "../moteur";
import { ENTETE, ESPACEMENTS, styleCellule, type EntreeAlignement } from "./alignement";
import { ValeurCellule } from "./CellulesValeur";
import type { Sens } from "./visibles";

export interface CibleAlignement {
  idLigne: string;
  colonne: string;
}

interface Props {
  module: Module;
  lignes: readonly Fiche[];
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

function style(alignement: EntreeAlignement, champ: Champ, idLigne: string) {
  const s = styleCellule(alignement, champ, idLigne);
  return { textAlign: s.h, verticalAlign: VERTICAL[s.v], padding: ESPACEMENTS[s.pad] };
}

export function TableLarge(props: Props) {
  const { module, tri } = props;
  const champs = module.colonnes.map((cle) => module.champs.find((c) => c.cle === cle)!);
  const estCible = (idLigne: string, colonne: string) => props.modeAlignement && props.cible?.idLigne === idLigne && props.cible.colonne === colonne;
  return (
    <table class="mod-table large">
      <thead>
        <tr>
          <th class="mod-case">
            <input type="checkbox" aria-label="Tout sélectionner" title="Tout sélectionner" checked={props.tousCoches} onChange={props.onToutCocher} />
          </th>
          {champs.map((champ) => (
            <th
              key={champ.cle}
              scope="col"
              style={style(props.alignement, champ, ENTETE)}
              class={estCible(ENTETE, champ.cle) ? "cible" : undefined}
              onClick={() => (props.modeAlignement ? props.onCibler({ idLigne: ENTETE, colonne: champ.cle }, false) : props.onTrier(champ.cle))}
              onDblClick={() => props.onCibler({ idLigne: ENTETE, colonne: champ.cle }, true)}
            >
              {champ.libelle}
              {tri.colonne === champ.cle ? (tri.sens === "asc" ? " [A-Z]" : " [Z-A]") : ""}
            </th>
          ))}
          <th scope="col">Actions</th>
        </tr>
      </thead>
      <tbody>
        {props.lignes.map((fiche) => (
          <tr key={fiche.id} class={props.selection.has(fiche.id) ? "choisie" : undefined}>
            <td class="mod-case">
              <input
                type="checkbox"
                aria-label={`Sélectionner ${String(fiche[module.colonnes[0]] ?? "") || fiche.id}`}
                checked={props.selection.has(fiche.id)}
                onChange={() => props.onCocher(fiche.id)}
              />
            </td>
            {champs.map((champ, i) => (
              <td
                key={champ.cle}
                style={style(props.alignement, champ, fiche.id)}
                class={estCible(fiche.id, champ.cle) ? "cible" : undefined}
                onClick={() => props.modeAlignement && props.onCibler({ idLigne: fiche.id, colonne: champ.cle }, false)}
                onDblClick={() => props.onCibler({ idLigne: fiche.id, colonne: champ.cle }, true)}
              >
                {i === 0 && fiche.est_exemple && <span class="mod-badge gris marque">EXEMPLE</span>}
                <ValeurCellule champ={champ} fiche={fiche} cle={champ.cle} devise={props.devise} />
              </td>
            ))}
            <td class="mod-actions-ligne">
              <button type="button" class="mod-bouton petit" onClick={() => props.onOuvrir(fiche)}>
                Ouvrir
              </button>
              {props.peutEcrire && (
                <button type="button" class="mod-bouton-icone" aria-label="Modifier" title="Modifier" onClick={() => props.onModifier(fiche)}>
                  ✏️
                </button>
              )}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
