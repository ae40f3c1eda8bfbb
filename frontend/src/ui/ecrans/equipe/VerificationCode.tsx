import { useState } from "preact/hooks";
import { BoutonAction } from "../../cadre/BoutonAction";
import { saisieCode } from "./invitation";

// The owner's own check of a code a collaborator reads out; resolves true when it was accepted.
export function VerificationCode({ valider }: { valider: (code: string) => Promise<boolean> }) {
  const [code, setCode] = useState("");
  const soumettre = async () => {
    if (await valider(code)) setCode("");
  };
  return (
    <form class="carte">
      <h2 class="titre-carte">Vérifier un code d'invitation (15 minutes)</h2>
      <div class="ligne-verification">
        <input
          class="champ-code"
          value={code}
          inputMode="numeric"
          placeholder="Code à 6 chiffres"
          aria-label="Code d'invitation à vérifier"
          onInput={(e) => {
            const chiffres = saisieCode((e.currentTarget as HTMLInputElement).value);
            (e.currentTarget as HTMLInputElement).value = chiffres;
            setCode(chiffres);
          }}
        />
        <BoutonAction type="submit" class="bouton primaire" action={soumettre}>
          Valider l'invitation
        </BoutonAction>
      </div>
    </form>
  );
}
