import { invoke } from "../bridge/invoke";
import type {
  BilanRestauration,
  Compte,
  CompteVerrouillage,
  EntreeJournal,
  EtatApplication,
  Fiche,
  Initialisation,
  NouveauCollaborateur,
  PortDonnees,
  ResultatExportSauvegarde,
  Structure,
  VerificationJournal,
} from "./port";

// The host window (or a browser on this PC): every operation is one command of the native core.
export class PortHote implements PortDonnees {
  etatApplication() {
    return invoke<EtatApplication>("etat_application");
  }
  // Both doors answer with the account; the screens want the whole state, rights included.
  async initialiserAppareil(donnees: Initialisation) {
    await invoke<unknown>("initialiser_appareil", { ...donnees });
    return this.etatApplication();
  }
  async deverrouiller(identifiant: string, pin: string) {
    await invoke<unknown>("deverrouiller", { identifiant, pin });
    return this.etatApplication();
  }
  async verrouiller() {
    await invoke<unknown>("verrouiller");
  }
  comptesVerrouillage() {
    return invoke<CompteVerrouillage[]>("comptes_verrouillage");
  }

  lireTable(table: string) {
    return invoke<Fiche[]>("lire_table", { table });
  }
  lireFiche(table: string, id: string) {
    return invoke<Fiche | null>("lire_fiche", { table, id });
  }
  enregistrerFiche(table: string, valeurs: Record<string, unknown>, formation: boolean) {
    return invoke<Fiche>("enregistrer_fiche", { table, valeurs, formation });
  }
  supprimerFiches(table: string, ids: string[]) {
    return invoke<number>("supprimer_fiches", { table, ids });
  }
  compterFiches() {
    return invoke<Record<string, number>>("compter_fiches");
  }
  genererExemples() {
    return invoke<number>("generer_exemples");
  }
  effacerExemples() {
    return invoke<number>("effacer_exemples");
  }

  lireJournal() {
    return invoke<EntreeJournal[]>("lire_journal");
  }
  verifierJournal() {
    return invoke<VerificationJournal>("verifier_journal");
  }

  lireComptes() {
    return invoke<Compte[]>("lire_comptes");
  }
  creerCollaborateur(donnees: NouveauCollaborateur) {
    return invoke<Compte>("creer_collaborateur", { ...donnees });
  }
  basculerCompteActif(id: string) {
    return invoke<Compte>("basculer_compte_actif", { id });
  }

  lireParametres() {
    return invoke<Structure>("lire_parametres");
  }
  enregistrerParametres(structure: Structure) {
    return invoke<Structure>("enregistrer_parametres", { structure });
  }

  exporterSauvegarde(phrase: string) {
    return invoke<ResultatExportSauvegarde>("exporter_sauvegarde", { phrase });
  }

  restaurerSauvegarde(contenu: string, phrase: string) {
    return invoke<BilanRestauration>("restaurer_sauvegarde", { contenu, phrase });
  }
}
