import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { Fiche, Permissions } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import type { Stockage } from "../../ui/preferences/stockage";
import type { Fenetre } from "../../ui/preferences/useFenetre";
import type { OutilsDocuments } from "../extensions";
import { libelleFiche } from "./affichage";
import { nombrePersonnalisations } from "./alignement";
import { BarreAlignement } from "./BarreAlignement";
import { BarreRecherche } from "./BarreRecherche";
import { BarreSelection } from "./BarreSelection";
import { conteneurDefilant } from "./defilement";
import { DefilementHorizontal } from "./DefilementHorizontal";
import { FeuilleActions } from "./FeuilleActions";
import { Indicateurs } from "./Indicateurs";
import { OutilsListe } from "./OutilsListe";
import { TableLarge } from "./TableLarge";
import { TableTelephone } from "./TableTelephone";
import { useAlignement } from "./useAlignement";
import type { EtatListeModule } from "./useListe";
import { useLignesEnVue } from "./useLignesEnVue";
import { basculerTri, TOUS } from "./visibles";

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

export function Liste(props: Props) {
  const { module, liste, permissions, actions } = props;
  const { fiches, visibles, criteres, selection } = liste;
  const racine = useRef<HTMLDivElement>(null);
  const [feuille, setFeuille] = useState<Fiche | null>(null);
  const alignement = useAlignement(module, props.stockage, visibles);
  const telephone = props.fenetre.telephone && !alignement.actif;
  const enVue = useLignesEnVue(visibles, liste.defilement, telephone ? "telephone" : "large");

  useLayoutEffect(() => {
    if (fiches && liste.defilement > 0) conteneurDefilant(racine.current).scrollTop = liste.defilement;
    // Only the first drawing with data returns to the remembered place.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [fiches === null]);

  const trierPar = (colonne: string) => liste.changerCriteres(basculerTri(criteres.colonne, criteres.sens, colonne));

  const personnalisations = nombrePersonnalisations(alignement.alignement);
  const contexteOutils = {
    module,
    visibles,
    peutEcrire: permissions.peutEcrire,
    replier: () => liste.setOutilsOuverts(false),
  };

  return (
    <div class="mod-liste" ref={racine}>
      <OutilsListe
        etroit={props.fenetre.classe === "telephone"}
        ouverts={liste.outilsOuverts}
        changerOuverts={liste.setOutilsOuverts}
      >
        {props.outils?.barreListe?.(contexteOutils)}
        <button
          type="button"
          class="bouton"
          aria-pressed={alignement.actif}
          onClick={() => {
            alignement.basculer();
            liste.setOutilsOuverts(false);
          }}
        >
          Alignement{personnalisations > 0 ? ` (${personnalisations})` : ""}
        </button>
        {props.outils?.documentsListe?.(contexteOutils)}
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
          <Indicateurs module={module} filtrees={liste.filtrees} devise={props.devise} />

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
              <button
                type="button"
                class="bouton"
                onClick={() => liste.changerCriteres({ recherche: "", filtre: TOUS })}
              >
                Effacer les filtres
              </button>
            </div>
          ) : telephone ? (
            <TableTelephone
              module={module}
              visibles={visibles}
              lignes={enVue.lignes}
              espaceAvant={enVue.espaceAvant}
              espaceApres={enVue.espaceApres}
              corps={enVue.corps}
              devise={props.devise}
              tri={criteres}
              selection={selection}
              tousCoches={liste.tousCoches}
              onTrier={trierPar}
              onCocher={liste.cocher}
              onToutCocher={liste.toutCocher}
              onOuvrir={actions.ouvrir}
              onActions={setFeuille}
            />
          ) : (
            <DefilementHorizontal>
              <TableLarge
                module={module}
                lignes={enVue.lignes}
                espaceAvant={enVue.espaceAvant}
                espaceApres={enVue.espaceApres}
                corps={enVue.corps}
                devise={props.devise}
                tri={criteres}
                alignement={alignement.alignement}
                modeAlignement={alignement.actif}
                cible={alignement.cible}
                selection={selection}
                tousCoches={liste.tousCoches}
                peutEcrire={permissions.peutEcrire}
                onTrier={trierPar}
                onCibler={alignement.cibler}
                onCocher={liste.cocher}
                onToutCocher={liste.toutCocher}
                onOuvrir={actions.ouvrir}
                onModifier={actions.modifier}
              />
            </DefilementHorizontal>
          )}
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
