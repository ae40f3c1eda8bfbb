import type { ChoixConflit, EntreeConflit } from "../collaboration/conflits";
import type { RequeteDocument } from "../documents/requete";
import { octetsEnBase64 } from "../documents/base64";
import { MODULES } from "../catalogue/catalogue";
import type { Stockage } from "../ui/preferences/stockage";
import { permissionsDuRole, REFUS_ROLE } from "../ui/securite/roles";
import type { EtatCollaborateur, Identification, PortCollaborateur } from "./collaborateur";
import { FormationWifi } from "./formation-wifi";
import {
  ConflitVersion,
  type Compte,
  type EtatApplication,
  type Fiche,
  type PdfGenere,
  type PortDonnees,
  type Structure,
} from "./port";
import { nouvelUuid } from "./wifi/aleatoire";
import * as clientHttp from "./wifi/client";
import type { DescriptionHote } from "./wifi/detection";
import { libelleAppareil } from "./wifi/detection";
import { FichesFormation } from "./wifi/fiches-formation";
import {
  appartientA,
  CLE_FILE,
  lireFile,
  mettreEnFile,
  superposer,
  viderFile,
  type Operation,
  type OperationEnAttente,
} from "./wifi/file-attente";
import { MESSAGE_HORS_LIGNE, type ReponseWifi } from "./wifi/reponses";

export const CLE_JETON_WIFI = "tavrix-wifi-secondary-token";
export const PERIODE_RAFRAICHISSEMENT_MS = 4000;

export const MESSAGE_HOTE_SEUL = "Action réservée à l'appareil maître : indisponible en mode collaborateur.";
export const MESSAGE_HORS_LIGNE_ENREGISTRE =
  "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.";
export const MESSAGE_REVOQUE = "Votre session a été révoquée ou a expiré.";
const MESSAGE_STOCKAGE_PLEIN =
  "Mémoire du navigateur pleine : les opérations en attente ne sont gardées que dans cet onglet. Gardez-le ouvert jusqu'au retour du Wi-Fi.";

export type ClientWifi = Omit<typeof clientHttp, "info">;

const maintenantIso = () => new Date().toISOString();

// What a PDF's page tree counts: every page object, not the tree's own node.
const compterPages = (octets: Uint8Array) =>
  (new TextDecoder("latin1").decode(octets).match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;

// A collaborator's phone: no data of its own, the host's through its Wi-Fi routes, and the
// changes made while the host cannot be reached kept in the browser until they are sent. In
// training mode it works on the account's practice records, which never leave the phone.
export class PortWifi implements PortDonnees, PortCollaborateur {
  readonly equipe = null;
  readonly formation: FormationWifi;
  readonly collaborateur = this;
  readonly libelleAppareil: string;

  private jeton: string;
  private compte: Compte | null = null;
  private structure: Structure = {};
  private tablesHote: Record<string, Fiche[]> = {};
  private revisionHote: number | null = null;
  private revisionLocale = 0;
  private enLigne = false;
  private file: OperationEnAttente[];
  private conflits: EntreeConflit[] = [];
  private avis = "";
  private messageDeconnexion = "";
  private minuterie: ReturnType<typeof setInterval> | null = null;
  private tourEnCours = false;
  private readonly ecouteurs = new Set<() => void>();
  private readonly ecouteursDeconnexion = new Set<(message: string) => void>();

  constructor(
    private readonly description: DescriptionHote | null,
    private readonly invite: string,
    private readonly local: Stockage | null,
    private readonly session: Stockage | null,
    private readonly client: ClientWifi = clientHttp,
    agent = navigator.userAgent,
  ) {
    this.libelleAppareil = libelleAppareil(agent);
    this.formation = new FormationWifi(session);
    this.jeton = this.lireStockage(session, CLE_JETON_WIFI) ?? "";
    this.file = lireFile(this.lireStockage(local, CLE_FILE));
  }

  // ---- the collaborator's own operations

  etat(): EtatCollaborateur {
    const identifiant = this.compte?.identifiant ?? "";
    return {
      description: this.description,
      invite: this.invite,
      compte: this.compte,
      enLigne: this.enLigne,
      enAttente: this.compte ? this.file.filter((o) => appartientA(o, identifiant)).length : 0,
      enAttenteTotal: this.file.length,
      conflits: this.conflits,
      avis: this.avis,
      messageDeconnexion: this.messageDeconnexion,
    };
  }

  abonner(ecouteur: () => void) {
    this.ecouteurs.add(ecouteur);
    return () => void this.ecouteurs.delete(ecouteur);
  }

  surDeconnexionForcee(ecouteur: (message: string) => void) {
    this.ecouteursDeconnexion.add(ecouteur);
    return () => void this.ecouteursDeconnexion.delete(ecouteur);
  }

  rejoindre(code: string) {
    return this.client.rejoindre(code, this.libelleAppareil);
  }

  sel(identifiant: string) {
    return this.client.sel(identifiant);
  }

  async connecter(identification: Identification) {
    const reponse = await this.client.connecter({ ...identification, device_label: this.libelleAppareil });
    if (reponse?.ok && typeof reponse.token === "string" && reponse.compte) {
      this.jeton = reponse.token;
      this.ecrireStockage(this.session, CLE_JETON_WIFI, this.jeton);
      this.compte = reponse.compte as Compte;
      if (reponse.structure && typeof reponse.structure === "object") this.structure = reponse.structure as Structure;
      this.messageDeconnexion = "";
      this.avis = "";
      this.formation.regler(false);
      await this.chargerSnapshot(true);
      this.demarrerMinuterie();
    }
    return reponse;
  }

  async synchroniser() {
    if (!this.jeton || !this.compte) return;
    if (this.etat().enAttente > 0) await this.viderFile();
    else await this.chargerSnapshot(false);
  }

  async resoudreConflitEnAttente(choix: ChoixConflit) {
    const entree = this.conflits[0];
    if (!entree) return;
    try {
      await this.resoudreConflit(entree.table, entree.local, entree.distant, choix);
    } finally {
      this.conflits = this.conflits.slice(1);
      this.signaler();
    }
  }

  reporterConflits() {
    this.conflits = [];
    this.signaler();
  }

  abandonnerOperationsEnAttente() {
    const identifiant = this.compte?.identifiant;
    this.file = identifiant ? this.file.filter((o) => !appartientA(o, identifiant)) : [];
    this.avis = "";
    this.enregistrerFile();
    this.afficherTables();
  }

  async revisionDonnees() {
    return this.revisionLocale;
  }

  // ---- the data port

  async etatApplication(): Promise<EtatApplication> {
    if (this.jeton && !this.compte) {
      const reponse = await this.client.snapshot(this.jeton, null);
      if (reponse.ok && reponse.compte) {
        this.prendreSnapshot(reponse);
        this.demarrerMinuterie();
      } else {
        this.oublierSession();
        this.messageDeconnexion = reponse.erreur ?? "";
      }
    }
    return {
      initialise: true,
      compte: this.compte,
      permissions: this.compte ? permissionsDuRole(this.compte.role) : null,
    };
  }

  // The padlock of a collaborator's page ends its Wi-Fi session.
  async verrouiller() {
    const jeton = this.jeton;
    this.oublierSession();
    this.signaler();
    if (jeton) await this.client.deconnecter(jeton).catch(() => undefined);
  }

  async lireTable(table: string) {
    if (this.formation.actif) return this.fichesFormation().lire(table);
    return [...(this.tables()[table] ?? [])];
  }

  async lireFiche(table: string, id: string) {
    return (await this.lireTable(table)).find((f) => f.id === id) ?? null;
  }

  // The phone's mode decides, as the host's core does on the host.
  async enregistrerFiche(table: string, valeurs: Record<string, unknown>, _formation: boolean, versionBase?: number) {
    if (this.formation.actif) return this.fichesFormation("peutEcrire").enregistrer(table, valeurs, versionBase);
    const id = typeof valeurs.id === "string" && valeurs.id ? valeurs.id : nouvelUuid();
    const existante = await this.lireFiche(table, id);
    const maintenant = maintenantIso();
    const record: Fiche = {
      ...(existante ?? {}),
      ...valeurs,
      id,
      op_uuid: nouvelUuid(),
      version_enregistrement: (versionBase ?? 0) + 1,
      cree_le: existante?.cree_le ?? maintenant,
      modifie_le: maintenant,
    };
    const op: Operation = { op_uuid: record.op_uuid!, type: "upsert", table, record, cree_le: maintenant };
    if (versionBase !== undefined) op.base_version = versionBase;
    const reponse = await this.envoyer(op, false);
    if (reponse.conflit && reponse.current) throw new ConflitVersion(reponse.current);
    return (reponse.record as Fiche | undefined) ?? record;
  }

  async resoudreConflit(table: string, local: Fiche, distant: Fiche, choix: ChoixConflit) {
    if (choix === "distant") {
      await this.chargerSnapshot(false);
      return distant;
    }
    const base = distant.version_enregistrement ?? 1;
    const record: Fiche = { ...local, op_uuid: nouvelUuid(), version_enregistrement: base + 1 };
    const op: Operation = {
      op_uuid: record.op_uuid!,
      type: "upsert",
      table,
      record,
      base_version: base,
      cree_le: maintenantIso(),
    };
    const reponse = await this.envoyer(op, true);
    return (reponse.record as Fiche | undefined) ?? record;
  }

  // One deletion per record, in order, up to the first refusal that is not a network one.
  async supprimerFiches(table: string, ids: string[]) {
    if (this.formation.actif) return this.fichesFormation("peutSupprimer").supprimer(table, ids);
    for (const id of ids)
      await this.envoyer({ op_uuid: nouvelUuid(), type: "delete", table, id, cree_le: maintenantIso() }, false);
    return ids.length;
  }

  async compterFiches() {
    const tables = this.tables();
    return Object.fromEntries(MODULES.map((m) => [m.id, (tables[m.table] ?? []).length]));
  }

  async lireParametres() {
    return this.structure;
  }

  async genererPdf(requete: RequeteDocument): Promise<PdfGenere> {
    if (!this.jeton) throw new Error("Session Wi-Fi non active.");
    const octets = await this.client.document(this.jeton, requete, `${requete.titre || "document"}.pdf`);
    return { base64: octetsEnBase64(octets), pages: compterPages(octets) };
  }

  // What the host keeps to itself: its team, journal, settings, backups and examples.
  initialiserAppareil = refuser;
  deverrouiller = refuser;
  comptesVerrouillage = refuser;
  genererExemples = refuser;
  effacerExemples = refuser;
  lireJournal = refuser;
  verifierJournal = refuser;
  lireComptes = refuser;
  creerCollaborateur = refuser;
  changerCompteActif = refuser;
  enregistrerParametres = refuser;
  exporterSauvegarde = refuser;
  restaurerSauvegarde = refuser;

  // ---- inside

  // Practice keeps to the account's rights, as the host's core does with its own training mode.
  private fichesFormation(droit?: keyof typeof REFUS_ROLE) {
    if (!this.compte) throw new Error("Session Wi-Fi non active.");
    if (droit && !permissionsDuRole(this.compte.role)[droit]) throw new Error(REFUS_ROLE[droit]);
    return new FichesFormation(this.local, this.compte.identifiant);
  }

  // Sends one change made on this page; a network failure queues it instead.
  private async envoyer(op: Operation, force: boolean): Promise<ReponseWifi> {
    if (!this.jeton || !this.compte) throw new Error("Session Wi-Fi non active.");
    const reponse = await this.client.muter(this.jeton, op, force);
    if (reponse.revoque) {
      this.deconnexionForcee(reponse.erreur ?? MESSAGE_REVOQUE);
      throw new Error(reponse.erreur ?? MESSAGE_REVOQUE);
    }
    if (reponse.horsLigne) {
      this.enLigne = false;
      this.file = mettreEnFile(this.file, { ...op, identifiant: this.compte.identifiant });
      this.avis = reponse.erreur === MESSAGE_HORS_LIGNE ? MESSAGE_HORS_LIGNE_ENREGISTRE : reponse.erreur!;
      this.enregistrerFile();
      this.afficherTables();
      return { ok: true, horsLigne: true };
    }
    if (reponse.conflit) return reponse;
    if (!reponse.ok) throw new Error(reponse.erreur ?? "Action refusée par l'appareil maître.");
    this.enLigne = true;
    await this.chargerSnapshot(false);
    return reponse;
  }

  private async viderFile() {
    const identifiant = this.compte!.identifiant;
    const bilan = await viderFile(this.file, identifiant, (op) => this.client.muter(this.jeton, op, false));
    this.file = bilan.restante;
    this.enregistrerFile();
    this.conflits = [...this.conflits, ...bilan.conflits];
    if (bilan.refus.length > 0) this.avis = `Opération refusée par l'appareil maître : ${bilan.refus.join(" ; ")}`;
    if (bilan.arret?.revoque) return this.deconnexionForcee(bilan.arret.erreur ?? MESSAGE_REVOQUE);
    if (bilan.arret) {
      this.enLigne = false;
      this.avis = bilan.arret.erreur ?? this.avis;
      return this.afficherTables();
    }
    if (bilan.refus.length === 0) this.avis = "";
    this.enLigne = true;
    await this.chargerSnapshot(true);
  }

  // `complet`: ask for the whole snapshot even when the revision did not move.
  private async chargerSnapshot(complet: boolean) {
    if (!this.jeton) return;
    const reponse = await this.client.snapshot(this.jeton, complet ? null : this.revisionHote);
    if (reponse.revoque) return this.deconnexionForcee(reponse.erreur ?? MESSAGE_REVOQUE);
    if (!reponse.ok) {
      this.enLigne = false;
      return this.signaler();
    }
    this.prendreSnapshot(reponse);
  }

  private prendreSnapshot(reponse: ReponseWifi) {
    this.enLigne = true;
    if (typeof reponse.revision === "number") this.revisionHote = reponse.revision;
    if (reponse.inchange === true) return this.signaler();
    if (reponse.compte) this.compte = reponse.compte as Compte;
    if (reponse.structure && typeof reponse.structure === "object") this.structure = reponse.structure as Structure;
    const tables = (reponse.tables ?? {}) as Record<string, unknown>;
    this.tablesHote = Object.fromEntries(
      MODULES.map((m) => [m.table, Array.isArray(tables[m.table]) ? (tables[m.table] as Fiche[]) : []]),
    );
    this.afficherTables();
  }

  private tables() {
    const identifiant = this.compte?.identifiant ?? "";
    return superposer(
      this.tablesHote,
      this.file.filter((o) => appartientA(o, identifiant)),
    );
  }

  private afficherTables() {
    this.revisionLocale++;
    this.signaler();
  }

  private deconnexionForcee(message: string) {
    this.oublierSession();
    this.messageDeconnexion = message;
    this.signaler();
    for (const ecouteur of this.ecouteursDeconnexion) ecouteur(message);
  }

  private oublierSession() {
    this.arreterMinuterie();
    this.effacerStockage(this.session, CLE_JETON_WIFI);
    this.jeton = "";
    this.compte = null;
    this.tablesHote = {};
    this.revisionHote = null;
    this.conflits = [];
    this.avis = "";
    this.formation.regler(false);
  }

  private demarrerMinuterie() {
    this.arreterMinuterie();
    this.minuterie = setInterval(() => void this.tour(), PERIODE_RAFRAICHISSEMENT_MS);
  }

  private arreterMinuterie() {
    if (this.minuterie !== null) clearInterval(this.minuterie);
    this.minuterie = null;
  }

  // A slow host must not see two rounds of the same page overlap.
  private async tour() {
    if (this.tourEnCours) return;
    this.tourEnCours = true;
    try {
      await this.synchroniser();
    } finally {
      this.tourEnCours = false;
    }
  }

  private enregistrerFile() {
    try {
      if (this.file.length === 0) this.local?.removeItem(CLE_FILE);
      else this.local?.setItem(CLE_FILE, JSON.stringify(this.file));
    } catch {
      this.avis = MESSAGE_STOCKAGE_PLEIN;
    }
  }

  private signaler() {
    for (const ecouteur of this.ecouteurs) ecouteur();
  }

  private lireStockage(stockage: Stockage | null, cle: string) {
    try {
      return stockage?.getItem(cle) ?? null;
    } catch {
      return null;
    }
  }

  private ecrireStockage(stockage: Stockage | null, cle: string, valeur: string) {
    try {
      stockage?.setItem(cle, valeur);
    } catch {
      /* the token stays for this page */
    }
  }

  private effacerStockage(stockage: Stockage | null, cle: string) {
    try {
      stockage?.removeItem(cle);
    } catch {
      /* nothing to undo */
    }
  }
}

async function refuser(..._arguments: unknown[]): Promise<never> {
  throw new Error(MESSAGE_HOTE_SEUL);
}
