import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import type { Fiche, Permissions } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../engine/catalogue";
import type { Stockage } from "../../ui/preferences/stockage";
import type { Fenetre } from "../../ui/preferences/useFenetre";
import type { OutilsDocuments } from "../extensions";
import { indicateursAffiches, libelleFiche } from "./affichage";
import { nombrePersonnalisations } from "./alignement";
import { BarreAlignement } from "./BarreAlignement";
import { BarreRecherche } from "./BarreRecherche";
import { BarreSelection } from "./BarreSelection";
import { conteneurDefilant } from "./defilement";
import { FeuilleActions } from "./FeuilleActions";
import { OutilsListe } from "./OutilsListe";
import { TableLarge } from "./TableLarge";
import { TableTelephone } from "./TableTelephone";
import { useAlignement } from "./useAlignement";
import type { EtatListeModule } from "./useListe";
import { basculerTri, texteRecherche, TOUS } from "./visibles";

export interface ActionsListe {
  nouveau: () => void;
  ouvrir: (fiche: Fiche) => void;
  modifier: (fiche: Fiche) => void;
  supprimer: (ids: string[], sujet: string) => void;
}

interface Props {
  module: Module;
  liste: EtatListeModule;
  devise: string;
  permissions: Permissions;
  fenetre: Fenetre;
  stockage: Stockage | null;
  outils?: OutilsDocuments;
  actions: ActionsListe;
}

// Rows are drawn in slices that grow as the user scrolls: a long cash book opens at once.
const PAS = 60;

export function Liste(props: Props) {
  const { module, liste, permissions, actions } = props;
  const { fiches, visibles, criteres, selection } = liste;
  const racine = useRef<HTMLDivElement>(null);
  const sentinelle = useRef<HTMLDivElement>(null);
  const [limite, setLimite] = useState(() => Math.max(PAS, Math.ceil(liste.defilement / 30) + PAS));
  const [feuille, setFeuille] = useState<Fiche | null>(null);
  const alignement = useAlignement(module, props.stockage, visibles);

  const indicateurs = useMemo(
    () => indicateursAffiches(module, liste.filtrees, props.devise),
    [module, liste.filtrees, props.devise],
  );
  const lignes = visibles.length > limite ? visibles.slice(0, limite) : visibles;
  const tousCoches = visibles.length > 0 && selection.size === visibles.length;
  const telephone = props.fenetre.telephone && !alignement.actif;

  useLayoutEffect(() => {
    if (fiches && liste.defilement > 0) conteneurDefilant(racine.current).scrollTop = liste.defilement;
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

  const trierPar = (colonne: string) => liste.changerCriteres(basculerTri(criteres.colonne, criteres.sens, colonne));

  const cocher = (id: string) => {
    const suivante = new Set(selection);
    if (suivante.has(id)) suivante.delete(id);
    else suivante.add(id);
    liste.setSelection(suivante);
  };
  const toutCocher = () => liste.setSelection(tousCoches ? new Set() : new Set(visibles.map((f) => f.id)));

  const personnalisations = nombrePersonnalisations(alignement.alignement);

  return (
    <div class="mod-liste" ref={racine}>
      <OutilsListe
        etroit={props.fenetre.classe === "telephone"}
        ouverts={liste.outilsOuverts}
        changerOuverts={liste.setOutilsOuverts}
      >
        {props.outils?.barreListe?.({
          module,
          visibles,
          peutEcrire: permissions.peutEcrire,
          replier: () => liste.setOutilsOuverts(false),
        })}
        <button
          type="button"
          class={alignement.actif ? "bouton actif" : "bouton"}
          onClick={() => {
            alignement.basculer();
            liste.setOutilsOuverts(false);
          }}
        >
          Alignement{personnalisations > 0 ? ` (${personnalisations})` : ""}
        </button>
      </OutilsListe>

      {alignement.actif && (
        <BarreAlignement
          module={module}
          entree={alignement.alignement}
          cible={alignement.cible}
          numeroLigne={alignement.numeroLigne}
          portee={alignement.portee}
          onPortee={alignement.setPortee}
          onReglage={alignement.regler}
          onReinitialiser={alignement.reinitialiser}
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

          <BarreRecherche
            module={module}
            criteres={criteres}
            changerCriteres={liste.changerCriteres}
            peutEcrire={permissions.peutEcrire}
            nouveau={actions.nouveau}
          />

          <BarreSelection
            module={module}
            selection={selection}
            visibles={visibles}
            peutSupprimer={permissions.peutSupprimer}
            outils={props.outils}
            supprimer={actions.supprimer}
          />

          {fiches.length === 0 ? (
            <div class="mod-etat">
              <p>Aucun élément enregistré dans {module.nom}.</p>
              {permissions.peutEcrire && (
                <button type="button" class="bouton primaire" onClick={actions.nouveau}>
                  Créer le premier élément
                </button>
              )}
            </div>
          ) : visibles.length === 0 ? (
            <div class="mod-etat">
              <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
              <button type="button" class="bouton" onClick={() => liste.changerCriteres({ recherche: "", filtre: TOUS })}>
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
              selection={selection}
              tousCoches={tousCoches}
              onTrier={trierPar}
              onCocher={cocher}
              onToutCocher={toutCocher}
              onOuvrir={actions.ouvrir}
              onActions={setFeuille}
            />
          ) : (
            <div class="mod-defilement-horizontal">
              <TableLarge
                module={module}
                lignes={lignes}
                devise={props.devise}
                tri={criteres}
                alignement={alignement.alignement}
                modeAlignement={alignement.actif}
                cible={alignement.cible}
                selection={selection}
                tousCoches={tousCoches}
                peutEcrire={permissions.peutEcrire}
                onTrier={trierPar}
                onCibler={alignement.cibler}
                onCocher={cocher}
                onToutCocher={toutCocher}
                onOuvrir={actions.ouvrir}
                onModifier={actions.modifier}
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
            actions.ouvrir(feuille);
          }}
          onModifier={() => {
            setFeuille(null);
            actions.modifier(feuille);
          }}
          onSupprimer={() => {
            setFeuille(null);
            actions.supprimer([feuille.id], libelleFiche(module, feuille));
          }}
          actionsDocuments={props.outils?.actionsLigne?.({ module, fiche: feuille, fermer: () => setFeuille(null) })}
        />
      )}
    </div>
  );
}
