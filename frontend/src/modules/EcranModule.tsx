import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import type { Compte, Fiche, Permissions, PortDonnees } from "../donnees/port";
import { ETROIT, conteneurDefilant, useEcran } from "./ecran";
import type { OutilsDocuments } from "./extensions";
import { ContexteFermetures, PileFermetures } from "./fermetures";
import { FicheDetail } from "./fiche/FicheDetail";
import { Formulaire } from "./formulaire/Formulaire";
import { Dialogue } from "./Dialogue";
import { ligneCompte } from "./liste/affichage";
import { Liste, type CriteresListe } from "./liste/Liste";
import { etatMemorise, memoriserEtat, type EtatListe } from "./liste/memoire";
import { filtrer, TOUS, trier, trierParModification } from "./liste/visibles";
import { moduleAffiche, type ModuleDefinition as Module } from "../engine/catalogue";
import { appliquerCalcules } from "../engine/formules";
import { instantLocal, valeursInitiales } from "../engine/nouvelle_fiche";
import { validerFiche } from "../engine/validation";
import "./modules.css";

export interface SessionModule {
  compte: Compte;
  permissions: Permissions;
  // Training mode: records read and written are the training ones.
  formation?: boolean;
  // The organisation's currency code, "FCFA" unless changed.
  devise?: string;
}

export type VueModule = "liste" | "formulaire" | "fiche";

export interface EcranModuleProps {
  moduleId: string;
  port: PortDonnees;
  session: SessionModule;
  signalerModification: (modifie: boolean) => void;
  enregistrerRetour: (gestionnaire: (() => boolean) | null) => void;
  donneesModifiees: () => void;
  // Which view is shown: the frame hides its bottom bar outside the list.
  signalerVue?: (vue: VueModule) => void;
  outils?: OutilsDocuments;
  sEntrainer?: () => void;
}

// Everything resets when another module opens or training mode flips.
export function EcranModule(props: EcranModuleProps) {
  return <Ecran key={`${props.moduleId}:${props.session.formation ? 1 : 0}`} {...props} />;
}

type Vue = { type: "liste" } | { type: "formulaire" } | { type: "fiche"; id: string };

interface EtatFormulaire {
  valeurs: Record<string, unknown>;
  erreurs: Record<string, string>;
  idEdition: string | null;
  versionBase: number | null;
  modifie: boolean;
}

function etatParDefaut(module: Module): EtatListe {
  return { recherche: "", filtre: TOUS, colonne: module.triDefaut.colonne, sens: module.triDefaut.sens, defilement: 0 };
}

function lireBrouillon(cle: string): Record<string, unknown> {
  try {
    const brut = JSON.parse(localStorage.getItem(cle) ?? "null");
    return brut && typeof brut === "object" && !Array.isArray(brut) ? brut : {};
  } catch {
    return {};
  }
}

function ecrireBrouillon(cle: string, valeurs: Record<string, unknown> | null): void {
  try {
    if (valeurs) localStorage.setItem(cle, JSON.stringify(valeurs));
    else localStorage.removeItem(cle);
  } catch {
    /* the pending entry is a convenience; losing it loses nothing saved */
  }
}

export const MARQUE_DONNEES_LUES = "velorin:liste-lue";

const messageErreur = (e: unknown, defaut: string) => (e instanceof Error && e.message ? e.message : defaut);

function Ecran(props: EcranModuleProps) {
  const { port, session } = props;
  const module = moduleAffiche(props.moduleId);
  const formation = session.formation === true;
  const { peutEcrire, peutSupprimer } = session.permissions;
  const ecran = useEcran();
  const etroit = ecran.largeur <= ETROIT;
  const cleBrouillon = `tavrix-draft-${module.id}-${formation ? "form" : "op"}`;
  const pile = useMemo(() => new PileFermetures(), []);
  const racine = useRef<HTMLDivElement>(null);

  const devise = session.devise?.trim() || "FCFA";
  const [fiches, setFiches] = useState<Fiche[] | null>(null);
  const [criteres, setCriteres] = useState<CriteresListe>(() => {
    const { defilement: _, ...c } = etatMemorise(module.id) ?? etatParDefaut(module);
    return c;
  });
  const [selection, setSelection] = useState<Set<string>>(() => new Set());
  const [vue, setVue] = useState<Vue>({ type: "liste" });
  const [formulaire, setFormulaire] = useState<EtatFormulaire | null>(null);
  const [message, setMessage] = useState<string | null>(null);
  const [confirmation, setConfirmation] = useState<{ ids: string[]; sujet: string } | null>(null);
  const [dialogueQuitter, setDialogueQuitter] = useState(false);
  const [outilsOuverts, setOutilsOuverts] = useState(false);
  const [defilement, setDefilement] = useState(() => etatMemorise(module.id)?.defilement ?? 0);
  const enregistrementEnCours = useRef(false);

  const charger = async () => {
    try {
      const toutes = await port.lireTable(module.table);
      // Lets a scripted run tell the data's arrival apart from the drawing of the list.
      performance.mark(MARQUE_DONNEES_LUES);
      setFiches(trierParModification(toutes.filter((f) => (f.est_formation === true) === formation)));
    } catch (e) {
      setFiches((actuelles) => actuelles ?? []);
      setMessage(messageErreur(e, "Lecture des données impossible."));
    }
  };

  useEffect(() => {
    void charger();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const filtrees = useMemo(() => (fiches ? filtrer(fiches, criteres.filtre, criteres.recherche) : []), [fiches, criteres.filtre, criteres.recherche]);
  const visibles = useMemo(() => trier(filtrees, module, criteres.colonne, criteres.sens), [filtrees, module, criteres.colonne, criteres.sens]);
  const vueCalculee = useMemo(() => (formulaire ? appliquerCalcules(module, formulaire.valeurs) : {}), [module, formulaire?.valeurs]);

  const modifie = vue.type === "formulaire" && formulaire?.modifie === true;
  useEffect(() => props.signalerModification(modifie), [modifie]);
  useEffect(() => () => props.signalerModification(false), []);
  useEffect(() => props.signalerVue?.(vue.type), [vue.type]);

  const changerCriteres = (changement: Partial<CriteresListe>) => {
    const suivants = { ...criteres, ...changement };
    setCriteres(suivants);
    memoriserEtat(module.id, suivants, etatParDefaut(module));
  };

  const memoriserDefilement = () => {
    const position = conteneurDefilant(racine.current).scrollTop;
    setDefilement(position);
    memoriserEtat(module.id, { ...criteres, defilement: position }, etatParDefaut(module));
  };

  const retourListe = () => {
    setDialogueQuitter(false);
    setFormulaire(null);
    setVue({ type: "liste" });
  };

  const ouvrirNouveau = () => {
    if (!peutEcrire) return setMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
    if (vue.type === "liste") memoriserDefilement();
    const brouillon = lireBrouillon(cleBrouillon);
    const initiales = valeursInitiales(module, instantLocal());
    const valeurs: Record<string, unknown> = {};
    for (const champ of module.champs) {
      const v = brouillon[champ.cle];
      valeurs[champ.cle] = v === undefined || v === null || v === "" ? initiales[champ.cle] : v;
    }
    setFormulaire({ valeurs, erreurs: {}, idEdition: null, versionBase: null, modifie: false });
    setVue({ type: "formulaire" });
  };

  const ouvrirEdition = (fiche: Fiche) => {
    if (!peutEcrire) return setMessage("Rôle Lecteur : la modification n'est pas autorisée.");
    if (vue.type === "liste") memoriserDefilement();
    const valeurs: Record<string, unknown> = { id: fiche.id };
    for (const champ of module.champs) valeurs[champ.cle] = fiche[champ.cle] ?? "";
    setFormulaire({ valeurs, erreurs: {}, idEdition: fiche.id, versionBase: Number(fiche.version_enregistrement) || 1, modifie: false });
    setVue({ type: "formulaire" });
  };

  const ouvrirFiche = (fiche: Fiche) => {
    memoriserDefilement();
    setVue({ type: "fiche", id: fiche.id });
  };

  const changerValeur = (cle: string, valeur: unknown) => {
    setFormulaire((f) => {
      if (!f) return f;
      const valeurs = { ...f.valeurs, [cle]: valeur };
      if (f.idEdition === null) ecrireBrouillon(cleBrouillon, valeurs);
      return { ...f, valeurs, modifie: true };
    });
  };

  const enregistrer = async () => {
    if (!formulaire || enregistrementEnCours.current) return;
    if (!peutEcrire) {
      setDialogueQuitter(false);
      return setMessage("Rôle Lecteur : enregistrement refusé (lecture seule).");
    }
    const erreurs = Object.fromEntries(validerFiche(module, vueCalculee).map((e) => [e.cle, e.message]));
    if (Object.keys(erreurs).length > 0) {
      setFormulaire({ ...formulaire, erreurs });
      setDialogueQuitter(false);
      return;
    }
    const nouveau = formulaire.idEdition === null;
    const valeurs: Record<string, unknown> = { ...vueCalculee, est_exemple: false };
    if (!nouveau) valeurs.id = formulaire.idEdition;
    enregistrementEnCours.current = true;
    try {
      await port.enregistrerFiche(module.table, valeurs, formation);
    } catch (e) {
      setMessage(messageErreur(e, "Enregistrement non appliqué."));
      setFormulaire({ ...formulaire, erreurs: {} });
      setDialogueQuitter(false);
      return;
    } finally {
      enregistrementEnCours.current = false;
    }
    if (nouveau) ecrireBrouillon(cleBrouillon, null);
    setMessage(nouveau ? "Enregistrement créé avec succès." : "Modifications enregistrées.");
    retourListe();
    await charger();
    props.donneesModifiees();
  };

  const quitterFormulaire = () => {
    if (formulaire?.modifie) setDialogueQuitter(true);
    else retourListe();
  };

  const demanderSuppression = (ids: string[], sujet: string) => {
    if (!peutSupprimer) return setMessage("Votre rôle ne permet pas la suppression d'enregistrements.");
    setConfirmation({ ids, sujet });
  };

  const confirmerSuppression = async () => {
    if (!confirmation) return;
    const { ids } = confirmation;
    try {
      await port.supprimerFiches(module.table, ids);
    } catch (e) {
      setConfirmation(null);
      return setMessage(messageErreur(e, "Suppression impossible."));
    }
    setConfirmation(null);
    setSelection((s) => new Set([...s].filter((id) => !ids.includes(id))));
    if (vue.type === "fiche" && ids.includes(vue.id)) setVue({ type: "liste" });
    await charger();
    props.donneesModifiees();
    setMessage(`${ids.length} élément(s) supprimé(s) définitivement.`);
  };

  // Back inside the module: the topmost thing open closes first.
  const retour = (): boolean => {
    if (dialogueQuitter) return setDialogueQuitter(false), true;
    if (pile.fermerDerniere()) return true;
    if (outilsOuverts) return setOutilsOuverts(false), true;
    if (confirmation) return setConfirmation(null), true;
    if (vue.type === "formulaire") return quitterFormulaire(), true;
    if (vue.type === "fiche") return retourListe(), true;
    return false;
  };
  const retourCourant = useRef(retour);
  retourCourant.current = retour;
  useEffect(() => {
    props.enregistrerRetour(() => retourCourant.current());
    return () => props.enregistrerRetour(null);
  }, []);

  const ficheOuverte = vue.type === "fiche" ? fiches?.find((f) => f.id === vue.id) : undefined;
  const tousExemples = visibles.length > 0 && visibles.every((f) => f.est_exemple);
  const enEdition = formulaire?.idEdition !== null && formulaire !== null;
  const titreContexte = vue.type === "fiche" ? "Fiche · " : enEdition ? "Modifier · " : "Nouveau · ";

  return (
    <ContexteFermetures.Provider value={pile}>
      <div class="ecran-module" ref={racine} data-module={module.id}>
        {vue.type !== "liste" && etroit && (
          <div class="mod-barre-contexte">
            <button type="button" class="mod-bouton petit" onClick={vue.type === "fiche" ? retourListe : quitterFormulaire}>
              Retour
            </button>
            <span class="mod-barre-contexte-titre">
              {titreContexte}
              {module.objetCentral}
            </span>
            <button type="button" class="mod-bouton petit" onClick={vue.type === "fiche" ? retourListe : quitterFormulaire}>
              {vue.type === "fiche" ? "Fermer" : "Annuler"}
            </button>
          </div>
        )}
        <header class="mod-entete">
          <div>
            <h1>{module.nom}</h1>
            <p class="mod-compte">{ligneCompte(visibles.length, tousExemples, peutEcrire)}</p>
          </div>
          {vue.type !== "liste" && !etroit && (
            <button type="button" class="mod-bouton" onClick={vue.type === "fiche" ? retourListe : quitterFormulaire}>
              Retour à la liste
            </button>
          )}
        </header>

        {message && (
          <div class="mod-message" role="status">
            <span>{message}</span>
            <button type="button" class="mod-bouton petit" onClick={() => setMessage(null)}>
              Fermer
            </button>
          </div>
        )}

        {vue.type === "liste" && (
          <Liste
            module={module}
            fiches={fiches}
            visibles={visibles}
            filtrees={filtrees}
            devise={devise}
            permissions={session.permissions}
            ecran={ecran}
            criteres={criteres}
            onCriteres={changerCriteres}
            selection={selection}
            onSelection={setSelection}
            outilsOuverts={outilsOuverts}
            onOutilsOuverts={setOutilsOuverts}
            defilementInitial={defilement}
            outils={props.outils}
            onNouveau={ouvrirNouveau}
            onOuvrir={ouvrirFiche}
            onModifier={ouvrirEdition}
            onSupprimer={demanderSuppression}
          />
        )}

        {vue.type === "formulaire" && formulaire && (
          <Formulaire
            module={module}
            vue={vueCalculee}
            erreurs={formulaire.erreurs}
            edition={enEdition}
            devise={devise}
            ecran={ecran}
            onChange={changerValeur}
            onEnregistrer={() => void enregistrer()}
            onAnnuler={quitterFormulaire}
            sEntrainer={formation ? undefined : props.sEntrainer}
          />
        )}

        {vue.type === "fiche" && ficheOuverte && (
          <FicheDetail
            module={module}
            fiche={ficheOuverte}
            devise={devise}
            etroit={etroit}
            peutEcrire={peutEcrire}
            peutSupprimer={peutSupprimer}
            onSupprimer={() => demanderSuppression([ficheOuverte.id], `cette fiche (${module.objetCentral})`)}
            onModifier={() => ouvrirEdition(ficheOuverte)}
            actionsDocuments={props.outils?.actionsFiche?.({ module, fiche: ficheOuverte, telephone: etroit })}
          />
        )}

        {confirmation && (
          <Dialogue
            titre="Confirmer la suppression"
            boutons={[
              { libelle: "Annuler", action: () => setConfirmation(null) },
              { libelle: "Confirmer la suppression", action: () => void confirmerSuppression(), danger: true },
            ]}
          >
            Voulez-vous supprimer définitivement {confirmation.sujet} ? Cette opération est enregistrée dans le journal d'audit SHA-256.
          </Dialogue>
        )}

        {dialogueQuitter && (
          <Dialogue
            titre="Modifications non enregistrées"
            boutons={[
              { libelle: "Continuer la saisie", action: () => setDialogueQuitter(false) },
              { libelle: "Abandonner", action: retourListe },
              { libelle: "Enregistrer", action: () => void enregistrer(), principal: true },
            ]}
          >
            Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos modifications ?
          </Dialogue>
        )}
      </div>
    </ContexteFermetures.Provider>
  );
}
