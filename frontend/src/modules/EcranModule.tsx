import { useEffect, useRef, useState } from "preact/hooks";
import type { Fiche, PortDonnees } from "../donnees/port";
import { useOutilsDocuments } from "../documents/useOutilsDocuments";
import { moduleAffiche } from "../catalogue/catalogue";
import type { SousVue } from "../ui/cadre/navigation";
import type { Stockage } from "../ui/preferences/stockage";
import type { Fenetre } from "../ui/preferences/useFenetre";
import type { Session } from "../ui/session";
import { DialogueConflit } from "../collaboration/DialogueConflit";
import { ConfirmationSuppression, QuitterFormulaire } from "./DialoguesModule";
import { EnteteModule } from "./EnteteModule";
import { FicheDetail } from "./fiche/FicheDetail";
import { Formulaire } from "./formulaire/Formulaire";
import { useFormulaire } from "./formulaire/useFormulaire";
import { Liste } from "./liste/Liste";
import { useListe } from "./liste/useListe";
import { useSuppression } from "./useSuppression";
import "./modules.css";

export interface EcranModuleProps {
  moduleId: string;
  port: PortDonnees;
  session: Session;
  fenetre: Fenetre;
  stockage: Stockage | null;
  signalerModification: (modifie: boolean) => void;
  // The frame's single Back asks this after its open overlays: true when the form or sheet gave way to the list.
  enregistrerRetourSousVue: (gestionnaire: (() => boolean) | null) => void;
  donneesModifiees: () => void;
  // Grows when the store changed from outside the page: the list is read again.
  changementsExternes?: number;
  // Which view is shown: the frame hides its bottom bar outside the list.
  signalerVue?: (vue: SousVue) => void;
  sEntrainer?: () => void;
}

// Everything resets when another module opens or training mode flips.
export function EcranModule(props: EcranModuleProps) {
  return <Ecran key={`${props.moduleId}:${props.session.formation ? 1 : 0}`} {...props} />;
}

// The sub-view shown, with the record a sheet shows.
type Vue = { type: Exclude<SousVue, "fiche"> } | { type: "fiche"; id: string };

function Ecran(props: EcranModuleProps) {
  const { port, session, fenetre } = props;
  const module = moduleAffiche(props.moduleId);
  const formation = session.formation;
  const { peutEcrire, peutSupprimer } = session.permissions;
  const etroit = fenetre.classe === "telephone";
  const devise = session.devise.trim() || "FCFA";
  const racine = useRef<HTMLDivElement>(null);
  const [vue, setVue] = useState<Vue>({ type: "liste" });
  const [message, setMessage] = useState<string | null>(null);

  const liste = useListe(module, port, formation, setMessage);
  const retourListe = () => setVue({ type: "liste" });
  const formulaire = useFormulaire(module, {
    port,
    stockage: props.stockage,
    formation,
    peutEcrire,
    signaler: setMessage,
    fermer: retourListe,
    enregistre: async () => {
      await liste.charger();
      props.donneesModifiees();
    },
  });
  const suppression = useSuppression(module, {
    port,
    peutSupprimer,
    signaler: setMessage,
    supprimees: async (ids) => {
      liste.oublierSelection(ids);
      if (vue.type === "fiche" && ids.includes(vue.id)) retourListe();
      await liste.charger();
      props.donneesModifiees();
    },
  });

  const documents = useOutilsDocuments(module, {
    port,
    session,
    stockage: props.stockage,
    message,
    signaler: setMessage,
    donneesAjoutees: async () => {
      await liste.charger();
      props.donneesModifiees();
    },
  });

  const modifie = vue.type === "formulaire" && formulaire.modifie;
  useEffect(() => props.signalerModification(modifie), [modifie]);
  useEffect(() => () => props.signalerModification(false), []);
  useEffect(() => props.signalerVue?.(vue.type), [vue.type]);
  const premiereLecture = useRef(true);
  useEffect(() => {
    if (premiereLecture.current) premiereLecture.current = false;
    else void liste.charger();
  }, [props.changementsExternes]);

  const quitterListe = () => {
    if (vue.type === "liste") liste.memoriserDefilement(racine.current);
  };

  const ouvrirNouveau = () => {
    if (!peutEcrire) return setMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
    quitterListe();
    setMessage(null);
    formulaire.ouvrirNouveau();
    setVue({ type: "formulaire" });
  };

  const ouvrirEdition = (fiche: Fiche) => {
    if (!peutEcrire) return setMessage("Rôle Lecteur : la modification n'est pas autorisée.");
    quitterListe();
    setMessage(null);
    formulaire.ouvrirEdition(fiche);
    setVue({ type: "formulaire" });
  };

  const ouvrirFiche = (fiche: Fiche) => {
    quitterListe();
    setVue({ type: "fiche", id: fiche.id });
  };

  const versListe = vue.type === "fiche" ? retourListe : formulaire.quitter;
  const retourSousVue = (): boolean => {
    if (vue.type === "liste") return false;
    versListe();
    return true;
  };
  const retourCourant = useRef(retourSousVue);
  retourCourant.current = retourSousVue;
  useEffect(() => {
    props.enregistrerRetourSousVue(() => retourCourant.current());
    return () => props.enregistrerRetourSousVue(null);
  }, []);

  const ficheOuverte = vue.type === "fiche" ? liste.fiches?.find((f) => f.id === vue.id) : undefined;

  return (
    <div class="ecran-module" ref={racine} data-module={module.id}>
      <EnteteModule
        module={module}
        vue={vue.type}
        edition={formulaire.edition}
        etroit={etroit}
        visibles={liste.visibles}
        peutEcrire={peutEcrire}
        versListe={versListe}
      />

      {message && (
        <div class="mod-message" role="status">
          <span>{message}</span>
          <button type="button" class="bouton petit" onClick={() => setMessage(null)}>
            Fermer
          </button>
        </div>
      )}

      {vue.type === "liste" && (
        <Liste
          module={module}
          liste={liste}
          devise={devise}
          permissions={session.permissions}
          fenetre={fenetre}
          stockage={props.stockage}
          outils={documents.outils}
          actions={{
            nouveau: ouvrirNouveau,
            ouvrir: ouvrirFiche,
            modifier: ouvrirEdition,
            supprimer: suppression.demander,
          }}
        />
      )}

      {vue.type === "formulaire" && formulaire.formulaire && (
        <Formulaire
          module={module}
          vue={formulaire.vueCalculee}
          erreurs={formulaire.formulaire.erreurs}
          verifications={formulaire.formulaire.verifications}
          echec={formulaire.formulaire.echec}
          edition={formulaire.edition}
          devise={devise}
          fenetre={fenetre}
          onChange={formulaire.changerValeur}
          onEnregistrer={formulaire.enregistrer}
          onAnnuler={formulaire.quitter}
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
          onSupprimer={() => suppression.demander([ficheOuverte.id], `cette fiche (${module.objetCentral})`)}
          onModifier={() => ouvrirEdition(ficheOuverte)}
          actionsDocuments={documents.outils.actionsFiche?.({ module, fiche: ficheOuverte, telephone: etroit })}
        />
      )}

      {documents.visualiseur}

      {suppression.confirmation && (
        <ConfirmationSuppression
          sujet={suppression.confirmation.sujet}
          annuler={suppression.annuler}
          confirmer={suppression.confirmer}
        />
      )}

      {formulaire.dialogueQuitter && (
        <QuitterFormulaire
          continuer={formulaire.continuerSaisie}
          abandonner={formulaire.fermer}
          enregistrer={formulaire.enregistrer}
        />
      )}
      {formulaire.conflit && (
        <DialogueConflit
          entree={formulaire.conflit}
          restants={1}
          resoudre={formulaire.resoudreConflit}
          reporter={formulaire.reporterConflit}
        />
      )}
    </div>
  );
}
