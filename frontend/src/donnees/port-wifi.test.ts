import { describe, expect, it } from "vitest";
import { stockageMemoire } from "../ui/preferences/memoire.test-support";
import type { Stockage } from "../ui/preferences/stockage";
import { REFUS_ROLE } from "../ui/securite/roles";
import { ConflitVersion, type Fiche } from "./port";
import { MESSAGE_HORS_LIGNE_ENREGISTRE, PortWifi, type ClientWifi } from "./port-wifi";
import { MESSAGE_HOTE_SEUL } from "./wifi/refus-hote";
import { CLE_JETON_WIFI } from "./wifi/session";
import { CLE_MODE_FORMATION } from "./formation-wifi";
import { cleFichesFormation } from "./wifi/fiches-formation";
import { CLE_FILE, type Operation } from "./wifi/file-attente";
import { MESSAGE_HORS_LIGNE, type ReponseWifi } from "./wifi/reponses";

const compte = (identifiant: string, role = "operateur") => ({
  id: identifiant,
  identifiant,
  nom_complet: identifiant,
  role,
  actif: true,
});

// A host in memory: its cash book, the operations it applied, and switches for its failures.
class HoteFactice implements ClientWifi {
  enLigne = true;
  revoque = false;
  role = "operateur";
  caisse: Fiche[] = [{ id: "f1", libelle: "Câble", version_enregistrement: 4 }];
  appliquees: { op: Operation; force: boolean }[] = [];
  private identifiant = "";

  async rejoindre() {
    return { ok: true };
  }
  async sel() {
    return { ok: true, sel_hex: "00" };
  }
  async connecter(corps: Record<string, string>) {
    this.identifiant = corps.identifiant!;
    return {
      ok: true,
      token: `jeton-${corps.identifiant}`,
      compte: compte(corps.identifiant!, this.role),
      structure: {},
    };
  }
  async snapshot(): Promise<ReponseWifi> {
    if (this.revoque) return { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." };
    if (!this.enLigne) return { ok: false, erreur: "Réseau Wi-Fi temporairement inaccessible." };
    return {
      ok: true,
      revision: this.appliquees.length,
      compte: compte(this.identifiant, this.role),
      tables: { caisse_elec: this.caisse },
    };
  }
  async muter(_jeton: string, op: Operation, force: boolean): Promise<ReponseWifi> {
    if (this.revoque) return { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." };
    if (!this.enLigne) return { ok: false, horsLigne: true, erreur: MESSAGE_HORS_LIGNE };
    const actuelle = this.caisse.find((f) => f.id === op.record?.id);
    if (actuelle && !force && (op.base_version ?? 0) < actuelle.version_enregistrement!)
      return { ok: false, conflit: true, current: actuelle };
    this.appliquees.push({ op, force });
    if (op.record) this.caisse = [op.record, ...this.caisse.filter((f) => f.id !== op.record!.id)];
    return { ok: true, record: op.record };
  }
  async deconnecter() {}
  async document(): Promise<Uint8Array> {
    return new TextEncoder().encode("%PDF-1.7 /Type /Pages /Type /Page /Type /Page");
  }
}

async function telephone(local: Stockage = stockageMemoire(), hote = new HoteFactice()) {
  const port = new PortWifi(null, "", local, stockageMemoire(), hote, "Android");
  await port.connecter({ identifiant: "marie" } as never);
  return { port, hote, local };
}

describe("téléphone collaborateur", () => {
  it("garde hors ligne les enregistrements de son compte, les montre, puis les envoie une fois dans l'ordre", async () => {
    const { port, hote, local } = await telephone();
    expect(await port.enregistrerFiche("caisse_elec", { libelle: "En ligne" }, false)).toMatchObject({
      enAttente: false,
    });
    hote.enLigne = false;
    const saves = [
      await port.enregistrerFiche("caisse_elec", { libelle: "Disjoncteur" }, false),
      await port.enregistrerFiche("caisse_elec", { id: "f1", libelle: "Câble 2,5" }, false, 4),
    ];
    expect(saves.map((e) => [e.enAttente, e.fiche.libelle])).toEqual([
      [true, "Disjoncteur"],
      [true, "Câble 2,5"],
    ]);
    expect(port.etat()).toMatchObject({ enLigne: false, enAttente: 2, avis: MESSAGE_HORS_LIGNE_ENREGISTRE });
    expect((await port.lireTable("caisse_elec")).map((f) => f.libelle)).toEqual([
      "Disjoncteur",
      "En ligne",
      "Câble 2,5",
    ]);
    expect(JSON.parse(local.getItem(CLE_FILE)!)).toMatchObject([
      { identifiant: "marie" },
      { identifiant: "marie", base_version: 4 },
    ]);

    hote.enLigne = true;
    await port.synchroniser();
    await port.synchroniser();
    expect(hote.appliquees.map((a) => a.op.record!.libelle)).toEqual(["En ligne", "Disjoncteur", "Câble 2,5"]);
    expect(port.etat()).toMatchObject({ enLigne: true, enAttente: 0, avis: "" });
    expect(local.getItem(CLE_FILE)).toBeNull();
  });

  it("ne fait pas partir les opérations d'un autre compte et les lui garde", async () => {
    const local = stockageMemoire();
    const premier = await telephone(local);
    premier.hote.enLigne = false;
    await premier.port.enregistrerFiche("caisse_elec", { libelle: "De Marie" }, false);
    await premier.port.verrouiller();

    const hote = new HoteFactice();
    const port = new PortWifi(null, "", local, stockageMemoire(), hote, "Android");
    await port.connecter({ identifiant: "paul" } as never);
    await port.synchroniser();
    expect(hote.appliquees).toEqual([]);
    expect(port.etat()).toMatchObject({ enAttente: 0, enAttenteTotal: 1 });
    expect((await port.lireTable("caisse_elec")).map((f) => f.libelle)).toEqual(["Câble"]);
  });

  it("un conflit ouvre le choix ; garder sa version renvoie au-dessus de celle de l'hôte", async () => {
    const { port, hote } = await telephone();
    const erreur = await port.enregistrerFiche("caisse_elec", { id: "f1", libelle: "Mien" }, false, 3).catch((e) => e);
    expect(erreur).toBeInstanceOf(ConflitVersion);
    await port.resoudreConflit("caisse_elec", { id: "f1", libelle: "Mien" }, erreur.current, "local");
    expect(hote.appliquees).toMatchObject([
      { force: true, op: { base_version: 4, record: { libelle: "Mien", version_enregistrement: 5 } } },
    ]);
  });

  it("une session révoquée ramène à l'écran d'accueil avec le message de l'hôte, la file intacte", async () => {
    const session = stockageMemoire();
    const hote = new HoteFactice();
    const port = new PortWifi(null, "", stockageMemoire(), session, hote, "Android");
    await port.connecter({ identifiant: "marie" } as never);
    const messages: string[] = [];
    port.surDeconnexionForcee((m) => messages.push(m));
    hote.enLigne = false;
    await port.enregistrerFiche("caisse_elec", { libelle: "En attente" }, false);
    hote.enLigne = true;
    hote.revoque = true;
    await port.synchroniser();
    expect(messages).toEqual(["Session révoquée par le Propriétaire."]);
    expect(port.etat()).toMatchObject({ compte: null, enAttenteTotal: 1, messageDeconnexion: messages[0] });
    expect(session.getItem(CLE_JETON_WIFI)).toBeNull();
    expect(hote.appliquees).toEqual([]);
  });

  it("se verrouille dès la session oubliée, sans attendre un hôte qui ne répond plus", async () => {
    const session = stockageMemoire();
    const hote = new HoteFactice();
    hote.deconnecter = () => new Promise<void>(() => undefined);
    const port = new PortWifi(null, "", stockageMemoire(), session, hote, "Android");
    await port.connecter({ identifiant: "marie" } as never);
    await port.verrouiller();
    expect(port.etat().compte).toBeNull();
    expect(session.getItem(CLE_JETON_WIFI)).toBeNull();
  });

  it("dit qu'une mémoire pleine ne garde l'opération que dans l'onglet", async () => {
    const plein: Stockage = {
      getItem: () => null,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
      removeItem: () => undefined,
    };
    const { port, hote } = await telephone(plein);
    hote.enLigne = false;
    await port.enregistrerFiche("caisse_elec", { libelle: "Gardée" }, false);
    expect(port.etat().avis).toMatch(/^Mémoire du navigateur pleine/);
    hote.enLigne = true;
    await port.synchroniser();
    expect(hote.appliquees.map((a) => a.op.record!.libelle)).toEqual(["Gardée"]);
  });

  it("refuse en français ce que seul l'hôte fait, et compte les pages du PDF de l'hôte", async () => {
    const { port } = await telephone();
    await expect(port.lireJournal()).rejects.toThrow(MESSAGE_HOTE_SEUL);
    await expect(port.exporterSauvegarde("phrase")).rejects.toThrow(MESSAGE_HOTE_SEUL);
    expect((await port.genererPdf({ titre: "Relevé" } as never)).pages).toBe(2);
  });

  it("en mode formation, enregistre et supprime sur le téléphone seul, et ne montre que l'entraînement", async () => {
    const gestionnaire = new HoteFactice();
    gestionnaire.role = "gestionnaire";
    const { port, hote, local } = await telephone(stockageMemoire(), gestionnaire);
    expect(await port.formation.changerModeFormation(true)).toBe(true);
    const { fiche } = await port.enregistrerFiche("caisse_elec", { libelle: "Exercice" }, true);
    // A host out of reach changes nothing: practice never waits to be sent.
    hote.enLigne = false;
    await port.enregistrerFiche("caisse_elec", { id: fiche.id, libelle: "Exercice 2" }, true, 1);
    expect(await port.lireTable("caisse_elec")).toMatchObject([
      { id: fiche.id, libelle: "Exercice 2", est_formation: true, version_enregistrement: 2 },
    ]);
    expect(await port.lireFiche("caisse_elec", "f1")).toBeNull();
    expect(await port.supprimerFiches("caisse_elec", ["f1"])).toBe(0);
    expect(hote.appliquees).toEqual([]);
    expect(local.getItem(CLE_FILE)).toBeNull();
    expect(port.etat()).toMatchObject({ enAttente: 0, avis: "" });
    expect(await port.compterFiches()).toMatchObject({ module5: 1 });

    hote.enLigne = true;
    await port.formation.changerModeFormation(false);
    expect((await port.lireTable("caisse_elec")).map((f) => f.id)).toEqual(["f1"]);
    await port.formation.changerModeFormation(true);
    expect(await port.supprimerFiches("caisse_elec", [fiche.id])).toBe(1);
    expect(JSON.parse(local.getItem(cleFichesFormation("marie"))!)).toEqual({ caisse_elec: [] });
    expect(hote.appliquees).toEqual([]);
  });

  it("garde le mode formation pour l'onglet, et l'éteint à chaque connexion", async () => {
    const session = stockageMemoire();
    const hote = new HoteFactice();
    const port = new PortWifi(null, "", stockageMemoire(), session, hote, "Android");
    await port.connecter({ identifiant: "marie" } as never);
    await port.formation.changerModeFormation(true);
    // The tab reloaded: the same session storage, a new page.
    const rechargee = new PortWifi(null, "", stockageMemoire(), session, hote, "Android");
    expect(await rechargee.formation.modeFormation()).toBe(true);
    await rechargee.connecter({ identifiant: "paul" } as never);
    expect(await rechargee.formation.modeFormation()).toBe(false);
    expect(session.getItem(CLE_MODE_FORMATION)).toBeNull();
  });

  it.each([
    ["lecteur", "enregistrer", REFUS_ROLE.peutEcrire],
    ["operateur", "supprimer", REFUS_ROLE.peutSupprimer],
  ])("en mode formation, un %s ne peut pas %s, comme sur l'hôte", async (role, action, message) => {
    const hote = new HoteFactice();
    hote.role = role;
    const { port } = await telephone(stockageMemoire(), hote);
    await port.formation.changerModeFormation(true);
    const essai =
      action === "enregistrer"
        ? port.enregistrerFiche("caisse_elec", { libelle: "Exercice" }, true)
        : port.supprimerFiches("caisse_elec", ["f1"]);
    await expect(essai).rejects.toThrow(message);
  });
});
