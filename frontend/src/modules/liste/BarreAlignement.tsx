import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import {
  ENTETE,
  reglageActif,
  type Densite,
  type EntreeAlignement,
  type Horizontal,
  type Portee,
  type ReglageCellule,
  type Vertical,
} from "./alignement";
import type { CibleAlignement } from "./TableLarge";

interface Props {
  module: Module;
  entree: EntreeAlignement;
  cible: CibleAlignement | null;
  numeroLigne: number;
  portee: Portee;
  onPortee: (portee: Portee) => void;
  onReglage: (reglage: ReglageCellule) => void;
  onReinitialiser: () => void;
}

const HORIZONTAL: Array<[Horizontal, string]> = [
  ["left", "Gauche"],
  ["center", "Centré"],
  ["right", "Droite"],
];
const VERTICAL: Array<[Vertical, string]> = [
  ["top", "Haut"],
  ["middle", "Milieu"],
  ["bottom", "Bas"],
];
const MARGES: Array<[Densite, string]> = [
  ["compact", "Compact"],
  ["normal", "Normal"],
  ["confort", "Confort"],
];

export function BarreAlignement(props: Props) {
  const { cible, module } = props;
  const champ = cible ? module.champs.find((c) => c.cle === cible.colonne) : undefined;
  const libelle = cible ? (champ?.libelle ?? cible.colonne) : "";
  const actif = reglageActif(props.entree, champ, cible, props.portee);
  const texteCible = !cible
    ? "Cliquez sur une cellule du tableau"
    : cible.idLigne === ENTETE
      ? `En-tête · ${libelle}`
      : `Ligne ${props.numeroLigne} · ${libelle}`;
  const groupe = <T extends string>(
    titre: string,
    choix: Array<[T, string]>,
    choisi: T | undefined,
    appliquer: (v: T) => void,
    inactif: boolean,
  ) => (
    <fieldset class="mod-groupe" disabled={inactif}>
      <legend>{titre}</legend>
      {choix.map(([v, l]) => (
        <button type="button" key={v} class="bouton petit" aria-pressed={v === choisi} onClick={() => appliquer(v)}>
          {l}
        </button>
      ))}
    </fieldset>
  );
  return (
    <div class="mod-barre-alignement" role="toolbar" aria-label="Alignement du tableau">
      <span class="mod-cible">{texteCible}</span>
      {groupe<Portee>(
        "Portée",
        [
          ["cellule", "Cellule"],
          ["colonne", "Colonne"],
        ],
        props.portee,
        props.onPortee,
        false,
      )}
      {groupe("Horizontal", HORIZONTAL, actif.h, (h) => props.onReglage({ h }), !cible)}
      {groupe("Vertical", VERTICAL, actif.v, (v) => props.onReglage({ v }), !cible)}
      {groupe("Marges", MARGES, actif.pad, (pad) => props.onReglage({ pad }), false)}
      <button type="button" class="bouton petit" onClick={props.onReinitialiser}>
        Réinitialiser
      </button>
    </div>
  );
}
