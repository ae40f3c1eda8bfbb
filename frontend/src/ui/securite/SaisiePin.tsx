import type { Ref } from "preact";
import { nettoyerPin } from "./pin";

interface Props {
  valeur: string;
  onChange: (pin: string) => void;
  autoComplete: "new-password" | "current-password";
  placeholder?: string;
  champ?: Ref<HTMLInputElement>;
}

// The PIN input of the first-launch and lock screens: digits only, six at most, the field
// itself rewritten at once so a pasted letter never shows.
export function SaisiePin({ valeur, onChange, autoComplete, placeholder, champ }: Props) {
  return (
    <input
      ref={champ}
      type="password"
      inputMode="numeric"
      autoComplete={autoComplete}
      placeholder={placeholder}
      value={valeur}
      onInput={(e) => {
        const propre = nettoyerPin(e.currentTarget.value);
        e.currentTarget.value = propre;
        onChange(propre);
      }}
    />
  );
}
