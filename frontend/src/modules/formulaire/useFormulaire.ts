import { useMemo, useRef, useState } from "preact/hooks";
import { type ChoixConflit, type EntreeConflit, messageResolution } from "../../collaboration/conflits";
import { ConflitVersion, type Fiche, type PortDonnees } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { appliquerCalcules } from "../../champs/formules";
import { instantLocal, valeursInitiales } from "../../champs/nouvelle_fiche";
import { validerFiche } from "../../champs/validation";
import { lireObjetJson, type Stockage } from "../../ui/preferences/stockage";
import { REFUS_ROLE } from "../../ui/securite/roles";
import { messageErreur } from "../messageErreur";
import { cleBrouillon, ecrireBrouillon } from "./brouillon";

export const MESSAGE_ENREGISTRE_HORS_LIGNE =
  "Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.";

interface EtatFormulaire {
  valeurs: Record<string, unknown>;
  erreurs: Record<string, string>;
  // Failed save checks so far: each one sends the person to the first field in error.
  verifications: number;
  // Why the last save did not go through, shown beside the save button.
  echec: string | null;
  idEdition: string | null;
  // The record as the form opened it: its version is what a save is based on.
  ouverte: Fiche | null;
  modifie: boolean;
}

interface Options {
  port: PortDonnees;
  stockage: Stockage | null;
  formation: boolean;
  peutEcrire: boolean;
  // The outcome of a save that went through, for the list it returns to.
  signaler: (message: string) => void;
  // Back to the list, the form closed.
  fermer: () => void;
  // After a save went through: the list reloads and the frame hears of the change.
  enregistre: () => Promise<void>;
}

// A record form: its values with the computed ones, the new record's draft, and the save.
export function useFormulaire(module: Module, options: Options) {
  const [formulaire, setFormulaire] = useState<EtatFormulaire | null>(null);
  const [dialogueQuitter, setDialogueQuitter] = useState(false);
  // A save refused because someone else saved the record after the form opened.
  const [conflit, setConflit] = useState<EntreeConflit | null>(null);
  const enregistrementEnCours = useRef(false);
  const cle = cleBrouillon(module.id, options.formation);
  const vueCalculee = useMemo(
    () => (formulaire ? appliquerCalcules(module, formulaire.valeurs) : {}),
    [module, formulaire?.valeurs],
  );

  // What the last unsaved entry left, over the automatic values of a new record.
  const ouvrirNouveau = () => {
    const brouillon = lireObjetJson(options.stockage, cle);
    const initiales = valeursInitiales(module, instantLocal());
    const valeurs: Record<string, unknown> = {};
    for (const champ of module.champs) {
      const v = brouillon[champ.cle];
      valeurs[champ.cle] = v === undefined || v === null || v === "" ? initiales[champ.cle] : v;
    }
    setFormulaire({
      valeurs,
      erreurs: {},
      verifications: 0,
      echec: null,
      idEdition: null,
      ouverte: null,
      modifie: false,
    });
  };

  const ouvrirEdition = (fiche: Fiche) => {
    const valeurs: Record<string, unknown> = { id: fiche.id };
    for (const champ of module.champs) valeurs[champ.cle] = fiche[champ.cle] ?? "";
    setFormulaire({
      valeurs,
      erreurs: {},
      verifications: 0,
      echec: null,
      idEdition: fiche.id,
      ouverte: fiche,
      modifie: false,
    });
  };

  const changerValeur = (cleChamp: string, valeur: unknown) => {
    setFormulaire((f) => {
      if (!f) return f;
      const valeurs = { ...f.valeurs, [cleChamp]: valeur };
      if (f.idEdition === null) ecrireBrouillon(options.stockage, cle, valeurs);
      // The field's save message is about the value just replaced.
      const erreurs = { ...f.erreurs };
      delete erreurs[cleChamp];
      return { ...f, valeurs, erreurs, modifie: true };
    });
  };

  const fermer = () => {
    setDialogueQuitter(false);
    setFormulaire(null);
    options.fermer();
  };

  const quitter = () => {
    if (formulaire?.modifie) setDialogueQuitter(true);
    else fermer();
  };

  const enregistrer = async () => {
    if (!formulaire || enregistrementEnCours.current) return;
    if (!options.peutEcrire) {
      setDialogueQuitter(false);
      return setFormulaire({ ...formulaire, echec: REFUS_ROLE.peutEcrire });
    }
    const erreurs = Object.fromEntries(validerFiche(module, vueCalculee).map((e) => [e.cle, e.message]));
    if (Object.keys(erreurs).length > 0) {
      setFormulaire({ ...formulaire, erreurs, echec: null, verifications: formulaire.verifications + 1 });
      setDialogueQuitter(false);
      return;
    }
    const nouveau = formulaire.idEdition === null;
    const valeurs: Record<string, unknown> = { ...vueCalculee, est_exemple: false };
    if (!nouveau) valeurs.id = formulaire.idEdition;
    const versionBase = formulaire.ouverte ? (formulaire.ouverte.version_enregistrement ?? 1) : undefined;
    enregistrementEnCours.current = true;
    let enAttente: boolean;
    try {
      ({ enAttente } = await options.port.enregistrerFiche(module.table, valeurs, options.formation, versionBase));
    } catch (e) {
      setDialogueQuitter(false);
      if (e instanceof ConflitVersion && formulaire.ouverte) {
        const local = { ...formulaire.ouverte, ...valeurs } as Fiche;
        return setConflit({ table: module.table, id: local.id, local, distant: e.current, source: "wifi" });
      }
      setFormulaire({ ...formulaire, erreurs: {}, echec: messageErreur(e, "Enregistrement non appliqué.") });
      setDialogueQuitter(false);
      return;
    } finally {
      enregistrementEnCours.current = false;
    }
    if (nouveau) ecrireBrouillon(options.stockage, cle, null);
    options.signaler(
      enAttente
        ? MESSAGE_ENREGISTRE_HORS_LIGNE
        : nouveau
          ? "Enregistrement créé avec succès."
          : "Modifications enregistrées.",
    );
    fermer();
    await options.enregistre();
  };

  const resoudreConflit = async (choix: ChoixConflit) => {
    if (!conflit) return;
    try {
      await options.port.resoudreConflit(conflit.table, conflit.local, conflit.distant, choix);
    } catch (e) {
      setConflit(null);
      if (formulaire) setFormulaire({ ...formulaire, echec: messageErreur(e, "Résolution du conflit non appliquée.") });
      return;
    }
    setConflit(null);
    options.signaler(messageResolution(conflit.id, choix));
    fermer();
    await options.enregistre();
  };

  return {
    formulaire,
    conflit,
    resoudreConflit,
    reporterConflit: () => setConflit(null),
    vueCalculee,
    edition: formulaire !== null && formulaire.idEdition !== null,
    modifie: formulaire?.modifie === true,
    ouvrirNouveau,
    ouvrirEdition,
    changerValeur,
    enregistrer,
    quitter,
    fermer,
    dialogueQuitter,
    continuerSaisie: () => setDialogueQuitter(false),
  };
}
