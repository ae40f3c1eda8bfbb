import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { Dialogue } from "../../ui/cadre/Dialogue";
import { masquerDate, segmentDate, validerDate, verifierDateEnSaisie, verifierDateQuittee } from "../../champs/dates";
import { dateDuJour, instantLocal } from "../../champs/nouvelle_fiche";
import { masquerAuCurseur } from "./curseur-date";
import { ANNEE_MAX, ANNEE_MIN, decaler10Ans, formaterJour, grilleMois, JOURS_SEMAINE, MOIS } from "./calendrier";

interface Props {
  id: string;
  valeur: string;
  obligatoire: boolean;
  erreurEnregistrement?: string;
  onChange: (valeur: string) => void;
}

function moisAffiche(valeur: string): { annee: number; mois: number } {
  const r = validerDate(valeur);
  if (r.ok) {
    const [a, m] = r.iso.split("-").map(Number);
    return { annee: a, mois: m };
  }
  const d = new Date();
  return { annee: d.getFullYear(), mois: d.getMonth() + 1 };
}

export function ChampDate(props: Props) {
  const { valeur, obligatoire, onChange } = props;
  const [erreur, setErreur] = useState<string | null>(null);
  const [ouvert, setOuvert] = useState(false);
  const [vue, setVue] = useState(() => moisAffiche(valeur));
  const cadre = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const systeme = useRef<HTMLInputElement>(null);
  const dernierClic = useRef(0);
  // A click that focuses the field would put the caret back where it landed: keep the whole
  // date selected so that typing replaces it (a full field accepts no further character).
  const garderSelection = useRef(false);

  const fermer = useCallback(() => setOuvert(false), []);

  useEffect(() => {
    if (!ouvert) return;
    const dehors = (e: PointerEvent) => {
      if (cadre.current && !cadre.current.contains(e.target as Node)) setOuvert(false);
    };
    document.addEventListener("pointerdown", dehors);
    return () => {
      document.removeEventListener("pointerdown", dehors);
    };
  }, [ouvert]);

  const ecrire = (texte: string) => {
    onChange(texte);
    setErreur(verifierDateQuittee(texte, obligatoire));
  };

  const selectionnerSegment = () => {
    const input = saisie.current;
    if (!input) return;
    const [debut, fin] = segmentDate(input.selectionStart ?? 0);
    input.setSelectionRange(debut, Math.min(fin, input.value.length));
  };

  const basculer = () => {
    if (!ouvert) setVue(moisAffiche(valeur));
    setOuvert(!ouvert);
  };

  const ouvrirSysteme = () => {
    const input = systeme.current;
    if (!input) return;
    const r = validerDate(valeur);
    input.value = r.ok ? r.iso : "";
    try {
      input.showPicker();
    } catch {
      input.click();
    }
  };

  const grille = grilleMois(vue.annee, vue.mois);
  const selection = validerDate(valeur);
  const message = erreur ?? props.erreurEnregistrement;

  return (
    <div class="mod-date" ref={cadre}>
      <div class="mod-date-ligne">
        <input
          id={props.id}
          ref={saisie}
          type="text"
          class="mod-saisie"
          placeholder="JJ/MM/AAAA"
          maxLength={10}
          inputMode="numeric"
          autoComplete="off"
          value={valeur}
          onInput={(e) => {
            const input = e.currentTarget;
            const { valeur: masque, curseur } = masquerAuCurseur(
              input.value,
              input.selectionStart ?? input.value.length,
            );
            if (input.value !== masque) {
              input.value = masque;
              input.setSelectionRange(curseur, curseur);
            }
            onChange(masque);
            setErreur(verifierDateEnSaisie(masque, obligatoire));
          }}
          onFocus={(e) => {
            if (!e.currentTarget.value) return;
            e.currentTarget.select();
            garderSelection.current = true;
          }}
          onMouseUp={(e) => {
            if (garderSelection.current) e.preventDefault();
            garderSelection.current = false;
          }}
          onKeyDown={() => (garderSelection.current = false)}
          onBlur={(e) => {
            garderSelection.current = false;
            setErreur(verifierDateQuittee(e.currentTarget.value, obligatoire));
          }}
          onDblClick={selectionnerSegment}
          onClick={() => {
            const maintenant = Date.now();
            if (maintenant - dernierClic.current < 320) selectionnerSegment();
            dernierClic.current = maintenant;
          }}
          aria-invalid={message ? true : undefined}
        />
        <button
          type="button"
          class="mod-bouton-icone"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          onClick={basculer}
        >
          <svg
            viewBox="0 0 24 24"
            width="20"
            height="20"
            aria-hidden="true"
            fill="none"
            stroke="currentColor"
            stroke-width="2"
          >
            <rect x="3" y="5" width="18" height="16" rx="2" />
            <path d="M3 10h18M8 3v4M16 3v4" />
          </svg>
        </button>
        <input
          ref={systeme}
          type="date"
          class="mod-date-systeme"
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => {
            if (!e.currentTarget.value) return;
            ecrire(masquerDate(e.currentTarget.value));
            setOuvert(false);
          }}
        />
      </div>
      {ouvert && (
        <Dialogue voile={null} classe="mod-calendrier" libelle="Calendrier" fermer={fermer}>
          <div class="mod-calendrier-commandes">
            <button
              type="button"
              class="bouton petit"
              title="Reculer de 10 ans"
              disabled={vue.annee <= ANNEE_MIN}
              onClick={() => setVue({ ...vue, annee: decaler10Ans(vue.annee, -1) })}
            >
              -10a
            </button>
            <select
              aria-label="Mois"
              value={String(vue.mois)}
              onChange={(e) => setVue({ ...vue, mois: Number(e.currentTarget.value) })}
            >
              {MOIS.map((m, i) => (
                <option key={m} value={String(i + 1)}>
                  {m}
                </option>
              ))}
            </select>
            <select
              aria-label="Année"
              value={String(vue.annee)}
              onChange={(e) => setVue({ ...vue, annee: Number(e.currentTarget.value) })}
            >
              {Array.from({ length: ANNEE_MAX - ANNEE_MIN + 1 }, (_, i) => ANNEE_MIN + i).map((a) => (
                <option key={a} value={String(a)}>
                  {a}
                </option>
              ))}
            </select>
            <button
              type="button"
              class="bouton petit"
              title="Avancer de 10 ans"
              disabled={vue.annee >= ANNEE_MAX}
              onClick={() => setVue({ ...vue, annee: decaler10Ans(vue.annee, 1) })}
            >
              +10a
            </button>
          </div>
          <div class="mod-calendrier-grille">
            {JOURS_SEMAINE.map((j) => (
              <span key={j} class="mod-calendrier-entete">
                {j}
              </span>
            ))}
            {grille.map((jour, i) =>
              jour === null ? (
                <span key={`v${i}`} />
              ) : (
                <button
                  type="button"
                  key={jour}
                  {...(selection.ok &&
                  selection.iso === `${vue.annee}-${String(vue.mois).padStart(2, "0")}-${String(jour).padStart(2, "0")}`
                    ? { class: "choisi", "aria-pressed": true, autoFocus: true }
                    : {})}
                  onClick={() => {
                    ecrire(formaterJour(vue.annee, vue.mois, jour));
                    setOuvert(false);
                  }}
                >
                  {jour}
                </button>
              ),
            )}
          </div>
          <div class="mod-calendrier-pied">
            <button
              type="button"
              class="bouton petit"
              onClick={() => {
                onChange(dateDuJour(instantLocal()));
                setErreur(null);
                setOuvert(false);
              }}
            >
              Aujourd'hui
            </button>
            <button type="button" class="bouton petit" title="Sélecteur système" onClick={ouvrirSysteme}>
              Système
            </button>
            <button type="button" class="bouton petit" onClick={() => setOuvert(false)}>
              Fermer
            </button>
          </div>
        </Dialogue>
      )}
      {message && <p class="mod-erreur">{message}</p>}
    </div>
  );
}
