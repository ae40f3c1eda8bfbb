import type { ComponentChildren } from "preact";
import { useFermetureSurRetour } from "../../ui/cadre/fermetures";

interface Props {
  etroit: boolean;
  ouverts: boolean;
  changerOuverts: (ouverts: boolean) => void;
  children: ComponentChildren;
}

// The list's tools: in a row on wide windows, behind one "Outils" drawer on a phone.
export function OutilsListe({ etroit, ouverts, changerOuverts, children }: Props) {
  useFermetureSurRetour(etroit && ouverts, () => changerOuverts(false));
  const boutons = <div class="mod-outils-boutons">{children}</div>;
  return (
    <div class="mod-outils">
      {etroit ? (
        <>
          <button type="button" class="bouton" aria-expanded={ouverts} onClick={() => changerOuverts(!ouverts)}>
            Outils {ouverts ? "▴" : "▾"}
          </button>
          {ouverts && <div class="mod-tiroir">{boutons}</div>}
        </>
      ) : (
        boutons
      )}
    </div>
  );
}
