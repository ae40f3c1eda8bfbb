import type { ComponentType } from "preact";
import { useEffect, useState } from "preact/hooks";
import type { ContexteEcran } from "./contexte-ecran";

// A screen whose code is fetched the first time it is opened: a phone downloads only what its
// first screen needs, and the screens an owner opens now and then come when asked.
export function ecranDiffere(charger: () => Promise<ComponentType<ContexteEcran>>): ComponentType<ContexteEcran> {
  let charge: ComponentType<ContexteEcran> | null = null;
  let promesse: Promise<void> | null = null;
  return function EcranDiffere(props: ContexteEcran) {
    const [, signalerCharge] = useState(false);
    useEffect(() => {
      if (charge) return;
      let vivant = true;
      promesse ??= charger().then((composant) => {
        charge = composant;
      });
      promesse.then(
        () => vivant && signalerCharge(true),
        () => {
          // A failed fetch (the host stopped meanwhile) is tried again at the next opening.
          promesse = null;
        },
      );
      return () => {
        vivant = false;
      };
    }, []);
    const Ecran = charge;
    return Ecran ? (
      <Ecran {...props} />
    ) : (
      <p class="chargement-ecran" role="status">
        Chargement…
      </p>
    );
  };
}
