import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { BoutonAction } from "../../ui/cadre/BoutonAction";
import { useFermetureSurRetour } from "../../ui/cadre/fermetures";
import type { Champ, ModuleDefinition as Module } from "../../catalogue/catalogue";
import { formaterMontant } from "../../champs/nombres";
import { estChampTelephone } from "../../champs/saisie";
import { dispositionEtroite, dispositionLarge, formulaireEnLignes, type Placement } from "../presentation/disposition";
import { presenterChamp, type PresentationChamp } from "../presentation/libelles";
import { ChampDate } from "../saisie/ChampDate";
import { ChampNombre } from "../saisie/ChampNombre";
import type { Fenetre } from "../../ui/preferences/useFenetre";

interface Props {
  module: Module;
  vue: Record<string, unknown>;
  erreurs: Record<string, string>;
  verifications: number;
  echec: string | null;
  edition: boolean;
  devise: string;
  fenetre: Fenetre;
  onChange: (cle: string, valeur: unknown) => void;
  onEnregistrer: () => Promise<void>;
  onAnnuler: () => void;
  sEntrainer?: () => void;
}

const texte = (v: unknown) => (v === undefined || v === null ? "" : String(v));

function Saisie(props: {
  champ: Champ;
  p: PresentationChamp;
  placement: Placement | undefined;
  valeur: unknown;
  erreur?: string;
  devise: string;
  onChange: (v: unknown) => void;
}) {
  const { champ, p, valeur } = props;
  const id = `champ-${champ.cle}`;
  switch (champ.type) {
    case "date":
      return (
        <ChampDate
          id={id}
          valeur={texte(valeur)}
          obligatoire={champ.obligatoire === true}
          erreurEnregistrement={props.erreur}
          onChange={props.onChange}
        />
      );
    case "select":
    case "statut":
      return (
        <select
          id={id}
          class="mod-saisie"
          value={texte(valeur)}
          onChange={(e) => props.onChange(e.currentTarget.value)}
        >
          <option value="">Sélectionner...</option>
          {(champ.options ?? []).map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      );
    case "textarea":
      return (
        <textarea
          id={id}
          class="mod-saisie"
          rows={3}
          placeholder={p.placeholder}
          value={texte(valeur)}
          onInput={(e) => props.onChange(e.currentTarget.value)}
        />
      );
    case "calcule":
      return (
        <input
          id={id}
          class="mod-saisie"
          readOnly
          value={typeof valeur === "number" ? formaterMontant(valeur, props.devise) : texte(valeur)}
        />
      );
    case "entier":
    case "montant":
      return (
        <ChampNombre
          id={id}
          valeur={valeur}
          placeholder={p.placeholder}
          centre={props.placement?.profil === "compact"}
          onChange={props.onChange}
        />
      );
    default: {
      const classe = props.placement?.profil === "compact" ? "mod-saisie centre" : "mod-saisie";
      const changer = (e: { currentTarget: HTMLInputElement }) => props.onChange(e.currentTarget.value);
      return estChampTelephone(champ) ? (
        <input
          id={id}
          type="tel"
          inputMode="tel"
          class={classe}
          placeholder={p.placeholder}
          value={texte(valeur)}
          onInput={changer}
        />
      ) : (
        <input id={id} type="text" class={classe} placeholder={p.placeholder} value={texte(valeur)} onInput={changer} />
      );
    }
  }
}

// The form's own width, measured before it is painted and followed as the window or the side bar changes.
function useLargeur() {
  const ref = useRef<HTMLFormElement>(null);
  const [valeur, setValeur] = useState(0);
  useLayoutEffect(() => {
    const forme = ref.current;
    if (!forme) return;
    const mesurer = () => setValeur(forme.clientWidth);
    mesurer();
    if (typeof ResizeObserver === "undefined") return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(forme);
    return () => observateur.disconnect();
  }, []);
  return { ref, valeur };
}

export function Formulaire(props: Props) {
  const { module, devise, fenetre } = props;
  const presentations = useMemo(() => module.champs.map((c) => presenterChamp(c, devise)), [module, devise]);
  const placements = useMemo(() => dispositionLarge(module.champs), [module]);
  const demi = useMemo(() => dispositionEtroite(module.champs, devise), [module, devise]);
  const etroit = fenetre.classe === "telephone";
  const largeur = useLargeur();
  const large = !etroit && formulaireEnLignes(largeur.valeur);
  // The field whose "?" was tapped: a title alone never shows on a touch screen.
  const [aide, setAide] = useState<string | null>(null);
  const fermerAide = useCallback(() => setAide(null), []);
  useFermetureSurRetour(aide !== null, fermerAide);

  // After a refused save the first field in error comes into view with the focus, wherever the person was.
  useEffect(() => {
    if (props.verifications === 0) return;
    const premier = module.champs.find((c) => props.erreurs[c.cle]);
    const saisie = premier ? largeur.ref.current?.querySelector<HTMLElement>(`#champ-${premier.cle}`) : null;
    saisie?.scrollIntoView?.({ block: "center" });
    saisie?.focus({ preventScroll: true });
  }, [props.verifications]);

  const blocs = module.champs.map((champ, i) => {
    const p = presentations[i];
    const erreur = props.erreurs[champ.cle];
    const classe = etroit && demi[i] === "half" ? "mod-champ demi" : "mod-champ";
    return (
      <div key={champ.cle} class={classe} data-cle={champ.cle}>
        <div class="mod-champ-entete">
          <label for={`champ-${champ.cle}`} title={p.tooltip}>
            {champ.obligatoire ? `${p.label} *` : p.label}
          </label>
          <button
            type="button"
            class="mod-aide-marque"
            title={p.hint}
            aria-label={`Aide : ${p.label}`}
            aria-expanded={aide === champ.cle}
            onClick={() => setAide(aide === champ.cle ? null : champ.cle)}
          >
            ?
          </button>
        </div>
        {aide === champ.cle && (
          <p class="mod-aide-bulle" role="note">
            {p.hint}
          </p>
        )}
        <Saisie
          champ={champ}
          p={p}
          placement={placements[i]}
          valeur={props.vue[champ.cle]}
          erreur={erreur}
          devise={devise}
          onChange={(v) => props.onChange(champ.cle, v)}
        />
        {champ.type !== "date" && <p class="mod-aide">{p.hint}</p>}
        {champ.type !== "date" && erreur && <p class="mod-erreur">{erreur}</p>}
      </div>
    );
  });

  // The fields of each wide row, by their index.
  const lignes: number[][] = [];
  if (large) placements.forEach((pl, i) => (lignes[pl.ligneIndex] ??= []).push(i));

  return (
    <form ref={largeur.ref} class="mod-formulaire" noValidate>
      <div class="mod-formulaire-titre">
        <h2>
          {props.edition ? "Modifier — " : "Enregistrer — "}
          {module.objetCentral}
        </h2>
        {props.sEntrainer && !props.edition && (
          <button type="button" class="bouton" onClick={props.sEntrainer}>
            S'entraîner sur ce formulaire
          </button>
        )}
      </div>
      <div class={etroit ? "mod-champs etroit" : large ? "mod-champs large" : "mod-champs"}>
        {large
          ? lignes.map((ligne, i) => (
              <div
                key={i}
                class="mod-ligne"
                style={{
                  gridTemplateColumns: ligne.map((j) => `minmax(0, ${placements[j].pourcentage}fr)`).join(" "),
                }}
              >
                {ligne.map((j) => blocs[j])}
              </div>
            ))
          : blocs}
      </div>
      <div class="mod-formulaire-boutons">
        {props.echec && (
          <p class="mod-erreur mod-echec" role="alert">
            {props.echec}
          </p>
        )}
        <button type="button" class="bouton" onClick={props.onAnnuler}>
          Annuler
        </button>
        <BoutonAction type="submit" class="bouton primaire" action={props.onEnregistrer}>
          {props.edition ? "Mettre à jour" : "Enregistrer"}
        </BoutonAction>
      </div>
    </form>
  );
}
