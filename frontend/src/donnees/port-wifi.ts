// Over 300 lines: this is the one class behind both interfaces a phone's screens use (the data
// port and the collaborator's own operations), and it runs its parts together: the session, the
// copy of the host's data, the offline queue and documents each live in their own file of wifi/.
import type { ChoixConflit, EntreeConflit } from "../collaboration/conflits";
import type { RequeteDocument } from "../documents/requete";
import { MODULES } from "../catalogue/catalogue";
import type { Stockage } from "../ui/preferences/stockage";
import { permissionsDuRole, REFUS_ROLE } from "../ui/securite/roles";
import type { EtatCollaborateur, Identification, PortCollaborateur } from "./collaborateur";
import { FormationWifi } from "./formation-wifi";
import { ConflitVersion, type EtatApplication, type Enregistrement, type Fiche, type PortDonnees } from "./port";
import { nouvelUuid } from "./wifi/aleatoire";
import * as clientHttp from "./wifi/client";
import { CopieHote } from "./wifi/copie-hote";
import type { DescriptionHote } from "./wifi/detection";
import { libelleAppareil } from "./wifi/detection";
import { documentHote } from "./wifi/documents";
import { FichesFormation } from "./wifi/fiches-formation";
import { FileAttente, MESSAGE_STOCKAGE_PLEIN, superposer, viderFile, type Operation } from "./wifi/file-attente";
import { Rafraichissement } from "./wifi/rafraichissement";
import { RefusHote } from "./wifi/refus-hote";
import { MESSAGE_HORS_LIGNE, type ReponseWifi } from "./wifi/reponses";
import { SessionTelephone } from "./wifi/session";

export const PERIODE_RAFRAICHISSEMENT_MS = 4000;
export const MESSAGE_HORS_LIGNE_ENREGISTRE =
  "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.";
export const MESSAGE_REVOQUE = "Votre session a été révoquée ou a expiré.";

export type ClientWifi = Omit<typeof clientHttp, "info">;

const maintenantIso = () => new Date().toISOString();

// A collaborator's phone: no data of its own, the host's through its Wi-Fi routes, and the
// changes made while the host cannot be reached kept in the browser until they are sent. In
// training mode it works on the account's practice records, which never leave the phone.
// Its parts: the session (wifi/session.ts), the copy of the host's data and its revision
// (wifi/copie-hote.ts), the offline queue (wifi/file-attente.ts) and documents
// (wifi/documents.ts); this class runs them together and keeps the 4 s refresh.
export class PortWifi extends RefusHote implements PortDonnees, PortCollaborateur {
  readonly equipe = null;
  readonly formation: FormationWifi;
  readonly collaborateur = this;
  readonly libelleAppareil: string;

  private readonly session: SessionTelephone;
  private readonly copie = new CopieHote();
  private readonly file: FileAttente;
  // Grows whenever what the screens show changed, from the host or from the queue.
  private revisionLocale = 0;
  private enLigne = false;
  private conflits: EntreeConflit[] = [];
  private avis = "";
  private messageDeconnexion = "";
  private readonly rafraichissement = new Rafraichissement(() => this.synchroniser(), PERIODE_RAFRAICHISSEMENT_MS);
  private readonly ecouteurs = new Set<() => void>();
  private readonly ecouteursDeconnexion = new Set<(message: string) => void>();

  constructor(
    private readonly description: DescriptionHote | null,
    private readonly invite: string,
    private readonly local: Stockage | null,
    sessionOnglet: Stockage | null,
    private readonly client: ClientWifi = clientHttp,
    agent = navigator.userAgent,
  ) {
    super();
    this.libelleAppareil = libelleAppareil(agent);
    this.formation = new FormationWifi(sessionOnglet);
    this.session = new SessionTelephone(sessionOnglet);
    this.file = new FileAttente(local);
  }

  // ---- the collaborator's own operations

  etat(): EtatCollaborateur {
    const compte = this.session.compte;
    return {
      description: this.description,
      invite: this.invite,
      compte,
      enLigne: this.enLigne,
      enAttente: compte ? this.file.de(compte.identifiant).length : 0,
      enAttenteTotal: this.file.operations.length,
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
      this.session.prendre(reponse);
      this.messageDeconnexion = "";
      this.avis = "";
      this.formation.regler(false);
      await this.chargerSnapshot(true);
      this.rafraichissement.demarrer();
    }
    return reponse;
  }

  async synchroniser() {
    if (!this.session.ouverte) return;
    if (this.etat().enAttente > 0) await this.envoyerFile();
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
    this.avis = "";
    this.garderFile(this.file.abandonner(this.session.compte?.identifiant ?? null));
    this.afficherTables();
  }

  async revisionDonnees() {
    return this.revisionLocale;
  }

  // ---- the data port

  async etatApplication(): Promise<EtatApplication> {
    if (this.session.aVerifier) {
      const reponse = await this.client.snapshot(this.session.jeton, null);
      if (reponse.ok && reponse.compte) {
        this.prendreSnapshot(reponse);
        this.rafraichissement.demarrer();
      } else {
        this.oublierSession();
        this.messageDeconnexion = reponse.erreur ?? "";
      }
    }
    const compte = this.session.compte;
    return { initialise: true, compte, permissions: compte ? permissionsDuRole(compte.role) : null };
  }

  // The padlock of a collaborator's page ends its Wi-Fi session. The phone is locked once it has
  // forgotten its token; telling the host is not waited for, since a host out of reach would
  // hold the lock screen back for as long as the network takes to give up.
  async verrouiller() {
    const jeton = this.session.jeton;
    this.oublierSession();
    this.signaler();
    if (jeton) void this.client.deconnecter(jeton).catch(() => undefined);
  }

  async lireTable(table: string) {
    if (this.formation.actif) return this.fichesFormation().lire(table);
    return [...(this.tables()[table] ?? [])];
  }

  async lireFiche(table: string, id: string) {
    return (await this.lireTable(table)).find((f) => f.id === id) ?? null;
  }

  // The phone's mode decides, as the host's core does on the host.
  async enregistrerFiche(
    table: string,
    valeurs: Record<string, unknown>,
    _formation: boolean,
    versionBase?: number,
  ): Promise<Enregistrement> {
    if (this.formation.actif)
      return { fiche: this.fichesFormation("peutEcrire").enregistrer(table, valeurs, versionBase), enAttente: false };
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
    return { fiche: (reponse.record as Fiche | undefined) ?? record, enAttente: reponse.horsLigne === true };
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
    return this.session.structure;
  }

  genererPdf(requete: RequeteDocument) {
    return documentHote(this.client.document, this.session.jeton, requete);
  }

  // ---- inside

  // Practice keeps to the account's rights, as the host's core does with its own training mode.
  private fichesFormation(droit?: keyof typeof REFUS_ROLE) {
    const compte = this.session.compte;
    if (!compte) throw new Error("Session Wi-Fi non active.");
    if (droit && !permissionsDuRole(compte.role)[droit]) throw new Error(REFUS_ROLE[droit]);
    return new FichesFormation(this.local, compte.identifiant);
  }

  // Sends one change made on this page; a network failure queues it instead.
  private async envoyer(op: Operation, force: boolean): Promise<ReponseWifi> {
    const compte = this.session.compte;
    if (!this.session.jeton || !compte) throw new Error("Session Wi-Fi non active.");
    const reponse = await this.client.muter(this.session.jeton, op, force);
    if (reponse.revoque) {
      this.deconnexionForcee(reponse.erreur ?? MESSAGE_REVOQUE);
      throw new Error(reponse.erreur ?? MESSAGE_REVOQUE);
    }
    if (reponse.horsLigne) {
      this.enLigne = false;
      this.avis = reponse.erreur === MESSAGE_HORS_LIGNE ? MESSAGE_HORS_LIGNE_ENREGISTRE : reponse.erreur!;
      this.garderFile(this.file.ajouter({ ...op, identifiant: compte.identifiant }));
      this.afficherTables();
      return { ok: true, horsLigne: true };
    }
    if (reponse.conflit) return reponse;
    if (!reponse.ok) throw new Error(reponse.erreur ?? "Action refusée par l'appareil maître.");
    this.enLigne = true;
    await this.chargerSnapshot(false);
    return reponse;
  }

  private async envoyerFile() {
    const jeton = this.session.jeton;
    const bilan = await viderFile(this.file.operations, this.session.compte!.identifiant, (op) =>
      this.client.muter(jeton, op, false),
    );
    this.garderFile(this.file.remplacer(bilan.restante));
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

  // A queue the browser would not keep still works from this tab; the person is told.
  private garderFile(gardee: boolean) {
    if (!gardee) this.avis = MESSAGE_STOCKAGE_PLEIN;
  }

  // `complet`: ask for the whole snapshot even when the revision did not move.
  private async chargerSnapshot(complet: boolean) {
    if (!this.session.jeton) return;
    const reponse = await this.client.snapshot(this.session.jeton, complet ? null : this.copie.revision);
    if (reponse.revoque) return this.deconnexionForcee(reponse.erreur ?? MESSAGE_REVOQUE);
    if (!reponse.ok) {
      this.enLigne = false;
      return this.signaler();
    }
    this.prendreSnapshot(reponse);
  }

  private prendreSnapshot(reponse: ReponseWifi) {
    this.enLigne = true;
    if (reponse.inchange !== true) this.session.prendre(reponse);
    if (this.copie.prendre(reponse)) this.afficherTables();
    else this.signaler();
  }

  // The host's copy with the account's own waiting changes on top.
  private tables() {
    const compte = this.session.compte;
    return superposer(this.copie.tables, compte ? this.file.de(compte.identifiant) : []);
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
    this.rafraichissement.arreter();
    this.session.oublier();
    this.copie.vider();
    this.conflits = [];
    this.avis = "";
    this.formation.regler(false);
  }

  private signaler() {
    for (const ecouteur of this.ecouteurs) ecouteur();
  }
}
