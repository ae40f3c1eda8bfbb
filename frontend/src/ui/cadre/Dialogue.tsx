import type { ComponentChildren } from "preact";
import { BoutonAction } from "./BoutonAction";
import { useFermetureSurRetour } from "./fermetures";

export interface BoutonDialogue {
  libelle: string;
  // A promise keeps the button busy until it settles.
  action: () => unknown;
  genre?: "primaire" | "destructif";
}

interface Props {
  titre: string;
  // The dialog's accessible name when it is not its title.
  libelle?: string;
  children: ComponentChildren;
  boutons: BoutonDialogue[];
  // What Back does while the dialog is open: the choice that changes nothing.
  fermer: () => void;
  // A question that interrupts what the person asked for, rather than one they asked for.
  alerte?: boolean;
}

// A modal question with its buttons; nothing behind it reacts until it closes.
export function Dialogue(props: Props) {
  useFermetureSurRetour(true, props.fermer);
  return (
    <div class="fond-dialogue" role="presentation">
      <div
        class="dialogue"
        role={props.alerte ? "alertdialog" : "dialog"}
        aria-modal="true"
        aria-label={props.libelle ?? props.titre}
      >
        <h2>{props.titre}</h2>
        <p>{props.children}</p>
        <div class="actions">
          {props.boutons.map((b) => (
            <BoutonAction key={b.libelle} class={b.genre ? `bouton ${b.genre}` : "bouton"} action={b.action}>
              {b.libelle}
            </BoutonAction>
          ))}
        </div>
      </div>
    </div>
  );
}
