import { useEffect, useRef, useState } from "preact/hooks";
import type { CompteVerrouillage, EtatApplication, PortDonnees } from "../../donnees/port";
import { PRODUIT } from "../../catalogue/catalogue";
import { EnTeteSimple } from "../EnTeteSimple";
import { Icone } from "../Icone";
import type { Stockage } from "../preferences/stockage";
import { useTitreAjuste } from "../preferences/useTitreAjuste";
import { comptePreselectionne } from "../securite/dernier-compte";
import { pinValide, statutPin } from "../securite/pin";
import { SaisiePin } from "../securite/SaisiePin";

interface Props {
  port: PortDonnees;
  stockage: Stockage | null;
  raison: string;
  onDeverrouille: (etat: EtatApplication) => void;
}

export function Verrouillage({ port, stockage, raison, onDeverrouille }: Props) {
  const [comptes, setComptes] = useState<CompteVerrouillage[]>([]);
  const [identifiant, setIdentifiant] = useState("");
  const [pin, setPin] = useState("");
  const [erreur, setErreur] = useState("");
  const [verification, setVerification] = useState(false);
  const titre = useRef<HTMLHeadingElement>(null);
  const champPin = useRef<HTMLInputElement>(null);
  useTitreAjuste(titre, 14, 20, true, PRODUIT.nom);

  useEffect(() => {
    port
      .comptesVerrouillage()
      .then((liste) => {
        setComptes(liste);
        setIdentifiant((actuel) => actuel || comptePreselectionne(liste, stockage));
        // The account is chosen: what is left to type is the PIN.
        champPin.current?.focus();
      })
      .catch(() => setComptes([]));
  }, [port]);

  const actifs = comptes.filter((c) => c.actif);

  async function deverrouiller(e: Event) {
    e.preventDefault();
    if (verification) return;
    const id = identifiant.trim().toLowerCase();
    if (!id) return setErreur("Sélectionnez ou saisissez votre identifiant.");
    if (!pinValide(pin)) return setErreur("Saisissez votre code PIN personnel à 6 chiffres.");
    setVerification(true);
    try {
      const etat = await port.deverrouiller(id, pin);
      onDeverrouille(etat);
    } catch (err) {
      const message = (err as Error).message;
      setErreur(message);
      // Only a wrong PIN is retyped; the account stays chosen.
      if (message === "Code PIN incorrect. Veuillez réessayer.") {
        setPin("");
        champPin.current?.focus();
      }
      setVerification(false);
    }
  }

  return (
    <div class="porte">
      <EnTeteSimple />
      <main class="porte-contenu">
        <form class="carte carte-porte" onSubmit={deverrouiller} noValidate>
          <div class="porte-tete">
            <img src="medias/logos/velorin.svg" alt="" width={48} height={48} />
            <div class="porte-tete-texte">
              <h1 class="porte-titre" ref={titre}>
                {PRODUIT.nom}
              </h1>
              <p class="texte-discret" data-test="raison-verrou">
                {raison || "Session verrouillée — Déverrouillage local par PIN"}
              </p>
            </div>
          </div>
          <label class="champ">
            <span>Compte *</span>
            {actifs.length > 1 ? (
              <select
                value={identifiant}
                onChange={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setErreur("");
                }}
              >
                {actifs.map((c) => (
                  <option value={c.identifiant} key={c.identifiant}>
                    {`${c.nom_complet} (${c.identifiant})`}
                  </option>
                ))}
              </select>
            ) : (
              <input
                value={identifiant}
                autoComplete="username"
                onInput={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setErreur("");
                }}
              />
            )}
          </label>
          <label class="champ">
            <span>Code PIN (6 chiffres) *</span>
            <SaisiePin
              champ={champPin}
              valeur={pin}
              autoComplete="current-password"
              placeholder="••••••"
              onChange={(propre) => {
                setPin(propre);
                setErreur("");
              }}
            />
          </label>
          <div class="points-pin" aria-live="polite">
            <span class="points" aria-hidden="true">
              {[0, 1, 2, 3, 4, 5].map((i) => (
                <span key={i} class={i < pin.length ? "point plein" : "point"} />
              ))}
            </span>
            <span class="statut-pin">{statutPin(pin.length, verification)}</span>
          </div>
          {erreur && (
            <p class="ligne-erreur" role="alert">
              {erreur}
            </p>
          )}
          <button type="submit" class="bouton primaire large" disabled={verification}>
            <Icone nom="cadenas" />
            {verification ? "Vérification..." : "Déverrouiller l'application"}
          </button>
        </form>
      </main>
    </div>
  );
}
