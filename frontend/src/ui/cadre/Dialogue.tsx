import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { BoutonAction } from "./BoutonAction";
import { useFermetureSurRetour } from "./fermetures";

export interface BoutonDialogue {
  libelle: string;
  // A promise keeps the button busy until it settles.
  action: () => unknown;
  genre?: "primaire" | "destructif";
}

interface Props {
  // The heading drawn at the top; a dialog with a heading of its own leaves it out.
  titre?: string;
  // The dialog's accessible name when it is not its title.
  libelle?: string;
  children: ComponentChildren;
  // A question's answers, drawn under its text; a dialog with controls of its own leaves them out.
  boutons?: BoutonDialogue[];
  // What Back and Escape do while the dialog is open: the choice that changes nothing.
  fermer: () => void;
  // A question that interrupts what the person asked for, rather than one they asked for.
  alerte?: boolean;
  // False where closing would take a decision for the person: only a button answers.
  echap?: boolean;
  // The box's class, and the backdrop's (null: drawn in place, over its field, without one).
  classe?: string;
  voile?: string | null;
  // A tap on the backdrop closes it too (a sheet), where it is not a question.
  fermerSurVoile?: boolean;
  attributs?: Record<string, string>;
}

const FOCALISABLES = "a[href], button, input:not([type=hidden]), select, textarea, [tabindex]:not([tabindex='-1'])";

// The open dialogs, the last opened on top: only that one answers the keyboard.
const ouverts: HTMLElement[] = [];

function focalisables(boite: HTMLElement): HTMLElement[] {
  return Array.from(boite.querySelectorAll<HTMLElement>(FOCALISABLES)).filter(
    (e) =>
      e.tabIndex >= 0 &&
      !(e as HTMLButtonElement).disabled &&
      !e.closest("[hidden], fieldset:disabled") &&
      (typeof e.checkVisibility !== "function" || e.checkVisibility({ visibilityProperty: true })),
  );
}

// Keeps the keyboard inside the dialog while it is open: it takes the focus when it opens, Tab
// and Shift+Tab go round its own controls, Escape closes it where allowed, and on closing the
// focus goes back to what had it before (the button that opened it), unless something else
// took it meanwhile.
function useModale(boite: { current: HTMLElement | null }, fermer: () => void, echap: boolean) {
  const courant = useRef({ fermer, echap });
  courant.current = { fermer, echap };
  useLayoutEffect(() => {
    const element = boite.current!;
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    ouverts.push(element);
    if (!element.contains(document.activeElement)) {
      const initial = element.querySelector<HTMLElement>("[autofocus]") ?? focalisables(element)[0] ?? element;
      initial.focus();
    }

    const touche = (e: KeyboardEvent) => {
      if (ouverts[ouverts.length - 1] !== element) return;
      if (e.key === "Escape" && courant.current.echap) {
        e.preventDefault();
        e.stopPropagation();
        courant.current.fermer();
      } else if (e.key === "Tab") {
        const liste = focalisables(element);
        const actif = document.activeElement;
        const premier = liste[0] ?? element;
        const dernier = liste[liste.length - 1] ?? element;
        const dedans = actif instanceof Node && element.contains(actif);
        if (!dedans || actif === (e.shiftKey ? premier : dernier) || actif === element) {
          e.preventDefault();
          (e.shiftKey ? dernier : premier).focus();
        }
      }
    };
    document.addEventListener("keydown", touche, true);
    return () => {
      document.removeEventListener("keydown", touche, true);
      ouverts.splice(ouverts.indexOf(element), 1);
      const actif = document.activeElement;
      const sansFocus = !actif || actif === document.body || element.contains(actif);
      if (sansFocus && avant?.isConnected) avant.focus();
    };
  }, []);
}

// Every modal of the application: a question with its buttons, or a larger box (viewer, title,
// calendar) with controls of its own; nothing behind it is reached until it closes.
export function Dialogue(props: Props) {
  const boite = useRef<HTMLDivElement>(null);
  useFermetureSurRetour(true, props.fermer);
  useModale(boite, props.fermer, props.echap ?? true);
  const corps = (
    <div
      ref={boite}
      class={props.classe ?? "dialogue"}
      role={props.alerte ? "alertdialog" : "dialog"}
      aria-modal="true"
      aria-label={props.libelle ?? props.titre}
      tabIndex={-1}
      {...props.attributs}
    >
      {props.titre && <h2>{props.titre}</h2>}
      {props.boutons ? (
        <>
          <p>{props.children}</p>
          <div class="actions">
            {props.boutons.map((b) => (
              <BoutonAction key={b.libelle} class={b.genre ? `bouton ${b.genre}` : "bouton"} action={b.action}>
                {b.libelle}
              </BoutonAction>
            ))}
          </div>
        </>
      ) : (
        props.children
      )}
    </div>
  );
  if (props.voile === null) return corps;
  return (
    <div
      class={props.voile ?? "fond-dialogue"}
      role="presentation"
      onClick={(e) => props.fermerSurVoile && e.target === e.currentTarget && props.fermer()}
    >
      {corps}
    </div>
  );
}
