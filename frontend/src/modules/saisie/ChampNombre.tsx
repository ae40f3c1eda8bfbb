import { useState } from "preact/hooks";
import { afficherSaisieNumerique, lireSaisieNumerique } from "../../champs/nombres";

interface Props {
  id: string;
  valeur: unknown;
  placeholder: string;
  centre: boolean;
  onChange: (valeur: number | "") => void;
}

// Grouped digits at rest; while focused the user's own text, parsed into the value on each keystroke.
export function ChampNombre(props: Props) {
  const [texteEnCours, setTexteEnCours] = useState<string | null>(null);
  const affiche = texteEnCours ?? afficherSaisieNumerique(props.valeur);
  return (
    <input
      id={props.id}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      class={props.centre ? "mod-saisie centre" : "mod-saisie"}
      placeholder={props.placeholder}
      value={affiche}
      onFocus={() =>
        setTexteEnCours(
          props.valeur === "" || props.valeur === undefined || props.valeur === null ? "" : String(props.valeur),
        )
      }
      onBlur={() => setTexteEnCours(null)}
      onInput={(e) => {
        const texte = e.currentTarget.value;
        setTexteEnCours(texte);
        props.onChange(lireSaisieNumerique(texte));
      }}
    />
  );
}
