import { useState } from "preact/hooks";
import type { NouveauCollaborateur, Role } from "../../../donnees/port";
import { BoutonAction } from "../../cadre/BoutonAction";
import { saisieCode } from "./invitation";

interface Props {
  whatsappDefaut: string;
  nomWifi: string;
  changerNomWifi: (nom: string) => void;
  // Resolves true when the account was created: the secret fields are then cleared.
  creer: (saisie: NouveauCollaborateur) => Promise<boolean>;
}

const ROLES: Array<[Role, string]> = [
  ["gestionnaire", "Gestionnaire (écriture + suppression + audit)"],
  ["operateur", "Opérateur (saisie, sans suppression)"],
  ["lecteur", "Lecteur (consultation seule)"],
];

export function FormulaireCollaborateur({ whatsappDefaut, nomWifi, changerNomWifi, creer }: Props) {
  const [nom, setNom] = useState("");
  const [identifiant, setIdentifiant] = useState("");
  const [motDePasse, setMotDePasse] = useState("");
  const [pin, setPin] = useState("");
  const [role, setRole] = useState<Role>("operateur");
  const [whatsapp, setWhatsapp] = useState(whatsappDefaut);
  const valeur = (e: Event) => (e.currentTarget as HTMLInputElement).value;

  const soumettre = async () => {
    const cree = await creer({
      nom_complet: nom,
      identifiant,
      mot_de_passe: motDePasse,
      pin,
      role,
      telephone_whatsapp: whatsapp.trim(),
    });
    if (!cree) return;
    setNom("");
    setIdentifiant("");
    setMotDePasse("");
    setPin("");
  };

  return (
    <form class="carte">
      <h2 class="titre-carte">Créer un collaborateur &amp; générer son invitation (15 min)</h2>
      <div class="grille-champs">
        <label class="champ">
          <span>Nom complet *</span>
          <input value={nom} onInput={(e) => setNom(valeur(e))} />
        </label>
        <label class="champ">
          <span>Identifiant *</span>
          <input value={identifiant} autoComplete="off" onInput={(e) => setIdentifiant(valeur(e))} />
        </label>
        <label class="champ">
          <span>Mot de passe *</span>
          <input
            type="password"
            value={motDePasse}
            placeholder="6 caractères min."
            autoComplete="new-password"
            onInput={(e) => setMotDePasse(valeur(e))}
          />
        </label>
        <label class="champ">
          <span>PIN (6 chiffres) *</span>
          <input
            type="password"
            inputMode="numeric"
            value={pin}
            autoComplete="off"
            onInput={(e) => {
              const chiffres = saisieCode(valeur(e));
              (e.currentTarget as HTMLInputElement).value = chiffres;
              setPin(chiffres);
            }}
          />
        </label>
        {/* Choices rather than a drop-down: each role's whole description wraps on a phone. */}
        <fieldset class="champ choix-role">
          <legend>Rôle</legend>
          {ROLES.map(([cle, libelle]) => (
            <label key={cle} class="case">
              <input type="radio" name="role" value={cle} checked={role === cle} onChange={() => setRole(cle)} />
              {libelle}
            </label>
          ))}
        </fieldset>
        <label class="champ">
          <span>N° WhatsApp</span>
          <input value={whatsapp} inputMode="tel" onInput={(e) => setWhatsapp(valeur(e))} />
        </label>
        <label class="champ">
          <span>Nom Wi-Fi</span>
          <input value={nomWifi} onInput={(e) => changerNomWifi(valeur(e))} />
        </label>
      </div>
      <div class="actions">
        <BoutonAction type="submit" class="bouton primaire" action={soumettre}>
          Créer collaborateur &amp; invitation 15 min
        </BoutonAction>
      </div>
    </form>
  );
}
