import { invoke } from "../pont/invoke";
import { octetsEnBase64 } from "../documents/base64";
import { argumentsDocument, type RequeteDocument } from "../documents/requete";
import type { ChoixConflit } from "../collaboration/conflits";
import { EquipeHote } from "./equipe-hote";
import { FormationHote } from "./formation-hote";
import { CopiesTables, type TableLue } from "./copies-tables";
import {
  ConflitVersion,
  BilanRestauration,
  Compte,
  CompteVerrouillage,
  EntreeJournal,
  EtatApplication,
  Fiche,
  Initialisation,
  NouveauCollaborateur,
  PdfGenere,
  PortDonnees,
  Progression,
  RefusFichierSauvegarde,
  ResultatExportSauvegarde,
  Structure,
  VerificationJournal,
} from "./port";

const MESSAGE_CONFLIT = new ConflitVersion({ id: "" }).message;
// Under the bridge's 4 MiB request once in base64 and JSON.
const MORCEAU_SAUVEGARDE = 2 * 1024 * 1024;
const DISQUE_PLEIN = "Espace disque insuffisant";
const DEPOT_PERDU = "Fichier de sauvegarde introuvable";

// Sends the file into a depot of the host, piece by piece; the host's refusal (too large, disk
// full) is the file's, not the phrase's.
async function deposer(fichier: Blob, progression?: Progression): Promise<string> {
  try {
    const { depot } = await invoke<{ depot: string }>("ouvrir_depot_sauvegarde", { taille: fichier.size });
    for (let position = 0; position < fichier.size; position += MORCEAU_SAUVEGARDE) {
      const morceau = new Uint8Array(await fichier.slice(position, position + MORCEAU_SAUVEGARDE).arrayBuffer());
      await invoke("ajouter_depot_sauvegarde", { depot, position, contenuBase64: octetsEnBase64(morceau) });
      progression?.(Math.min(1, (position + morceau.length) / fichier.size));
    }
    return depot;
  } catch (e) {
    throw new RefusFichierSauvegarde((e as Error).message);
  }
}

// The host window (or a browser on this PC): every operation is one command of the native core.
export class PortHote implements PortDonnees {
  readonly equipe = new EquipeHote();
  readonly collaborateur = null;
  readonly formation = new FormationHote();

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

  // In columns: half the bytes of the records to carry and parse for a long list; and not at
  // all while the copy read last is current.
  private readonly copies = new CopiesTables((table, depuis) =>
    invoke<TableLue>("lire_table", { table, en_colonnes: true, depuis }),
  );
  lireTable(table: string) {
    return this.copies.fiches(table);
  }
  lireFiche(table: string, id: string) {
    return invoke<Fiche | null>("lire_fiche", { table, id });
  }
  async enregistrerFiche(table: string, valeurs: Record<string, unknown>, formation: boolean, versionBase?: number) {
    try {
      const fiche = await invoke<Fiche>("enregistrer_fiche", { table, valeurs, formation, version_base: versionBase });
      return { fiche, enAttente: false };
    } catch (e) {
      // The core names the conflict; the dialog needs the record that won the race.
      const id = typeof valeurs.id === "string" ? valeurs.id : null;
      if (!(e instanceof Error) || e.message !== MESSAGE_CONFLIT || id === null) throw e;
      const current = await this.lireFiche(table, id);
      throw current ? new ConflitVersion(current) : e;
    }
  }
  resoudreConflit(table: string, local: Fiche, distant: Fiche, choix: ChoixConflit) {
    return invoke<Fiche>("resoudre_conflit", { table, local, distant, choix });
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
  changerCompteActif(id: string, actif: boolean) {
    return invoke<Compte>("changer_compte_actif", { id, actif });
  }

  lireParametres() {
    return invoke<Structure>("lire_parametres");
  }
  enregistrerParametres(structure: Structure) {
    return invoke<Structure>("enregistrer_parametres", { structure });
  }

  genererPdf(requete: RequeteDocument) {
    return invoke<PdfGenere>("generer_pdf", argumentsDocument(requete));
  }

  exporterSauvegarde(phrase: string) {
    return invoke<ResultatExportSauvegarde>("exporter_sauvegarde", { phrase });
  }

  // The file sent last stays on the host until it is restored: another phrase sends nothing again.
  private readonly deposes = new WeakMap<Blob, string>();
  async restaurerSauvegarde(fichier: Blob, phrase: string, progression?: Progression) {
    let depot = this.deposes.get(fichier);
    if (!depot) {
      depot = await deposer(fichier, progression);
      this.deposes.set(fichier, depot);
    }
    try {
      const bilan = await invoke<BilanRestauration>("restaurer_sauvegarde", { depot, phrase });
      this.deposes.delete(fichier);
      return bilan;
    } catch (e) {
      const message = (e as Error).message;
      if (message.startsWith(DEPOT_PERDU)) this.deposes.delete(fichier);
      if (message.startsWith(DISQUE_PLEIN) || message.startsWith(DEPOT_PERDU))
        throw new RefusFichierSauvegarde(message);
      throw e;
    }
  }
}
