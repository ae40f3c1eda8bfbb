import type { Fiche } from "../../donnees/port";
import { Badge } from "../fiche/FicheDetail";
import type { Champ } from "../../catalogue/catalogue";
import { estChampMontant, formaterMontant } from "../../champs/nombres";

// One value as the list shows it: a badge for the status, the amount format, else the text.
export function ValeurCellule(props: {
  champ: Champ | undefined;
  fiche: Fiche;
  cle: string;
  devise: string;
  petit?: boolean;
}) {
  const v = props.fiche[props.cle];
  if (props.champ?.type === "statut") return <Badge statut={v} petit={props.petit} />;
  if (props.champ && estChampMontant(props.champ)) return <>{formaterMontant(v, props.devise)}</>;
  const texte = v === undefined || v === null ? "" : String(v);
  // A date is read as one word: cut across two lines it reads as another year.
  if (props.champ?.type === "date") return <span class="mod-date-cellule">{texte}</span>;
  // Long texts are cut to two lines in the wide table (the sheet shows them whole); the title keeps them readable.
  return (
    <span class="mod-texte" title={texte}>
      {texte}
    </span>
  );
}
