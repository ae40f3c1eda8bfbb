import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import type { Fiche, Permissions } from "../../donnees/port";
import { conteneurDefilant, ETROIT, type Ecran } from "../ecran";
import type { OutilsDocuments } from "../extensions";
import type { ModuleDefinition as Module } from "../../engine/catalogue";
import { indicateursAffiches, libelleFiche } from "./affichage";
import { appliquerReglage, chargerAlignement, enregistrerAlignement, entreeVide, nombrePersonnalisations, ENTETE, type Portee } from "./alignement";
import { BarreAlignement } from "./BarreAlignement";
import { FeuilleActions } from "./FeuilleActions";
import { TableLarge, type CibleAlignement } from "./TableLarge";
import { TableTelephone } from "./TableTelephone";
import { basculerTri, texteRecherche, TOUS, type Sens } from "./visibles";

export interface CriteresListe {
  recherche: string;
  filtre: string;
  colonne: string | null;
  sens: Sens;
}

interface Props {
  module: Module;
  fiches: readonly Fiche[] | null;
  visibles: readonly Fiche[];
  // The same records unsorted: figures do not depend on order, so sorting skips them.
  filtrees: readonly Fiche[];
  devise: string;
  permissions: Permissions;
  ecran: Ecran;
  criteres: CriteresListe;
  onCriteres: (changement: Partial<CriteresListe>) => void;
  selection: ReadonlySet<string>;
  onSelection: (ids: Set<string>) => void;
  outilsOuverts: boolean;
  onOutilsOuverts: (ouverts: boolean) => void;
  defilementInitial: number;
  outils?: OutilsDocuments;
  onNouveau: () => void;
  onOuvrir: (fiche: Fiche) => void;
  onModifier: (fiche: Fiche) => void;
  onSupprimer: (ids: string[], sujet: string) => void;
}

// Rows are drawn in slices that grow as the user scrolls: a long cash book opens at once.
const PAS = 60;

export function Liste(props: Props) {
  const { module, fiches, criteres, permissions, ecran } = props;
  const racine = useRef<HTMLDivElement>(null);
  const sentinelle = useRef<HTMLDivElement>(null);
  const [limite, setLimite] = useState(() => Math.max(PAS, Math.ceil(props.defilementInitial / 30) + PAS));
  const [alignement, setAlignement] = useState(() => chargerAlignement(localStorage, module.id));
  const [modeAlignement, setModeAlignement] = useState(false);
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [portee, setPortee] = useState<Portee>("cellule");
  const [feuille, setFeuille] = useState<Fiche | null>(null);

  const { visibles } = props;
  const indicateurs = useMemo(() => indicateursAffiches(module, props.filtrees, props.devise), [module, props.filtrees, props.devise]);
  const lignes = visibles.length > limite ? visibles.slice(0, limite) : visibles;
  const tousCoches = visibles.length > 0 && props.selection.size === visibles.length;
  const telephone = ecran.telephone && !modeAlignement;
  const etroit = ecran.largeur <= ETROIT;

  useLayoutEffect(() => {
    if (fiches && props.defilementInitial > 0) conteneurDefilant(racine.current).scrollTop = props.defilementInitial;
    // Only the first drawing with data returns to the remembered place.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [fiches === null]);

  // The search text of every record is prepared while the user reads the first rows.
  useEffect(() => {
    if (!fiches) return;
    const preparer = () => fiches.forEach(texteRecherche);
    if (typeof requestIdleCallback === "function") {
      const id = requestIdleCallback(preparer, { timeout: 1000 });
      return () => cancelIdleCallback(id);
    }
    const id = setTimeout(preparer, 300);
    return () => clearTimeout(id);
  }, [fiches]);

  useEffect(() => {
    const cible = sentinelle.current;
    if (!cible || visibles.length <= limite) return;
    const observateur = new IntersectionObserver((entrees) => {
      if (entrees.some((e) => e.isIntersecting)) setLimite((l) => l + PAS);
    });
    observateur.observe(cible);
    return () => observateur.disconnect();
  }, [visibles.length, limite]);

  const changerAlignement = (suivant: typeof alignement) => {
    setAlignement(suivant);
    enregistrerAlignement(localStorage, module.id, suivant);
  };

  const basculerAlignement = () => {
    const actif = !modeAlignement;
    setModeAlignement(actif);
    if (actif && !cible && visibles.length > 0) {
      setCible({ idLigne: visibles[0].id, colonne: module.colonnes[0] });
      setPortee("cellule");
    }
    props.onOutilsOuverts(false);
  };

  const cibler = (nouvelle: CibleAlignement, activer: boolean) => {
    setCible(nouvelle);
    setPortee(nouvelle.idLigne === ENTETE ? "colonne" : "cellule");
    if (activer) setModeAlignement(true);
  };

  const trierPar = (colonne: string) => props.onCriteres(basculerTri(criteres.colonne, criteres.sens, colonne));

  const cocher = (id: string) => {
    const suivante = new Set(props.selection);
    if (suivante.has(id)) suivante.delete(id);
    else suivante.add(id);
    props.onSelection(suivante);
  };
  const toutCocher = () => props.onSelection(tousCoches ? new Set() : new Set(visibles.map((f) => f.id)));

  const personnalisations = nombrePersonnalisations(alignement);
  const outils = (
    <div class="mod-outils-boutons">
      {props.outils?.barreListe?.({ module, visibles, peutEcrire: permissions.peutEcrire, replier: () => props.onOutilsOuverts(false) })}
      <button type="button" class={modeAlignement ? "mod-bouton actif" : "mod-bouton"} onClick={basculerAlignement}>
        Alignement{personnalisations > 0 ? ` (${personnalisations})` : ""}
      </button>
    </div>
  );

  return (
    <div class="mod-liste" ref={racine}>
      <div class="mod-outils">
        {etroit ? (
          <>
            <button type="button" class="mod-bouton" aria-expanded={props.outilsOuverts} onClick={() => props.onOutilsOuverts(!props.outilsOuverts)}>
              Outils {props.outilsOuverts ? "▴" : "▾"}
            </button>
            {props.outilsOuverts && <div class="mod-tiroir">{outils}</div>}
          </>
        ) : (
          outils
        )}
      </div>

      {modeAlignement && (
        <BarreAlignement
          module={module}
          entree={alignement}
          cible={cible}
          numeroLigne={cible ? visibles.findIndex((f) => f.id === cible.idLigne) + 1 : 0}
          portee={portee}
          onPortee={setPortee}
          onReglage={(r) => changerAlignement(appliquerReglage(alignement, r.pad && !cible ? null : cible, portee, r))}
          onReinitialiser={() => changerAlignement(entreeVide())}
        />
      )}

      {fiches === null ? (
        <p class="mod-etat">Chargement des données locales...</p>
      ) : (
        <>
          <div class="mod-indicateurs">
            {indicateurs.map((ind) => (
              <div class="mod-carte" key={ind.libelle}>
                <span class="mod-carte-libelle">{ind.libelle}</span>
                <strong class="mod-carte-valeur">{ind.valeur}</strong>
              </div>
            ))}
          </div>

          <div class="mod-recherche">
            <input
              type="search"
              class="mod-saisie"
              placeholder="Rechercher…"
              aria-label="Rechercher"
              value={criteres.recherche}
              onInput={(e) => props.onCriteres({ recherche: e.currentTarget.value })}
            />
            <select class="mod-saisie" aria-label="Filtrer par statut" value={criteres.filtre} onChange={(e) => props.onCriteres({ filtre: e.currentTarget.value })}>
              <option value={TOUS}>Tous</option>
              {(module.champs.find((c) => c.type === "statut")?.options ?? []).map((o) => (
                <option key={o} value={o}>
                  {o}
                </option>
              ))}
            </select>
            {permissions.peutEcrire && (
              <button type="button" class="mod-bouton principal mod-plus" aria-label="Nouveau" title="Nouveau" onClick={props.onNouveau}>
                +
              </button>
            )}
          </div>

          {props.selection.size > 0 && (
            <div class="mod-barre-selection">
              {permissions.peutSupprimer && (
                <button
                  type="button"
                  class="mod-bouton danger"
                  onClick={() => props.onSupprimer([...props.selection], `${props.selection.size} élément(s) sélectionné(s)`)}
                >
                  Supprimer ({props.selection.size})
                </button>
              )}
              {props.outils?.selection?.({ module, selection: visibles.filter((f) => props.selection.has(f.id)) })}
            </div>
          )}

          {fiches.length === 0 ? (
            <div class="mod-etat">
              <p>Aucun élément enregistré dans {module.nom}.</p>
              {permissions.peutEcrire && (
                <button type="button" class="mod-bouton principal" onClick={props.onNouveau}>
                  Créer le premier élément
                </button>
              )}
            </div>
          ) : visibles.length === 0 ? (
            <div class="mod-etat">
              <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
              <button type="button" class="mod-bouton" onClick={() => props.onCriteres({ recherche: "", filtre: TOUS })}>
                Effacer les filtres
              </button>
            </div>
          ) : telephone ? (
            <TableTelephone
              module={module}
              visibles={visibles}
              lignes={lignes}
              devise={props.devise}
              tri={criteres}
              selection={props.selection}
              tousCoches={tousCoches}
              onTrier={trierPar}
              onCocher={cocher}
              onToutCocher={toutCocher}
              onOuvrir={props.onOuvrir}
              onActions={setFeuille}
            />
          ) : (
            <div class="mod-defilement-horizontal">
              <TableLarge
                module={module}
                lignes={lignes}
                devise={props.devise}
                tri={criteres}
                alignement={alignement}
                modeAlignement={modeAlignement}
                cible={cible}
                selection={props.selection}
                tousCoches={tousCoches}
                peutEcrire={permissions.peutEcrire}
                onTrier={trierPar}
                onCibler={cibler}
                onCocher={cocher}
                onToutCocher={toutCocher}
                onOuvrir={props.onOuvrir}
                onModifier={props.onModifier}
              />
            </div>
          )}
          <div ref={sentinelle} class="mod-sentinelle" />
        </>
      )}

      {feuille && (
        <FeuilleActions
          titre={libelleFiche(module, feuille)}
          peutEcrire={permissions.peutEcrire}
          peutSupprimer={permissions.peutSupprimer}
          onFermer={() => setFeuille(null)}
          onOuvrir={() => {
            setFeuille(null);
            props.onOuvrir(feuille);
          }}
          onModifier={() => {
            setFeuille(null);
            props.onModifier(feuille);
          }}
          onSupprimer={() => {
            setFeuille(null);
            props.onSupprimer([feuille.id], libelleFiche(module, feuille));
          }}
          actionsDocuments={props.outils?.actionsLigne?.({ module, fiche: feuille, fermer: () => setFeuille(null) })}
        />
      )}
    </div>
  );
}
