import type { ButtonHTMLAttributes } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

// An action under way takes no second start: a double click, or Enter pressed again while the
// first answer is awaited, leaves exactly the effect of one. The guard is a ref, not the state,
// because the second click of a double click can arrive before the page is drawn again.
export function useAction<A extends unknown[]>(travail: (...args: A) => unknown) {
  const [occupe, setOccupe] = useState(false);
  const enCours = useRef(false);
  const monte = useRef(true);
  useEffect(
    () => () => {
      monte.current = false;
    },
    [],
  );
  const lancer = async (...args: A) => {
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(true);
    try {
      await travail(...args);
    } finally {
      enCours.current = false;
      // The action may have closed what held the button (a dialog answered).
      if (monte.current) setOccupe(false);
    }
  };
  return { occupe, lancer };
}

type Props = Omit<ButtonHTMLAttributes<HTMLButtonElement>, "onClick" | "action" | "type"> & {
  // What the button does; the button stays busy until the promise it returns settles.
  action: () => unknown;
  // A submit button is activated by Enter in its form's fields too, through the same guard.
  type?: "button" | "submit";
};

// Every button that asks the data port or the host for something. While the answer is awaited it
// is marked disabled and busy, with a turning wheel before its label; it keeps the focus (a truly
// disabled button would drop it), so the keyboard finds it again once the answer has come.
export function BoutonAction({ action, type = "button", children, ...reste }: Props) {
  const { occupe, lancer } = useAction(action);
  return (
    <button
      {...reste}
      type={type}
      aria-disabled={occupe || undefined}
      aria-busy={occupe || undefined}
      onClick={(e) => {
        // A submit button never submits the form itself: the page stays, and Enter in a field
        // reaches this same click.
        e.preventDefault();
        // The second click of a double click, even one that comes after a quick answer: by
        // then the button may mean the opposite ("Révoquer" has become "Réactiver").
        if (e.detail > 1) return;
        void lancer();
      }}
    >
      {occupe && <span class="roue" aria-hidden="true" />}
      {children}
    </button>
  );
}
