import { execFileSync } from "node:child_process";
import { pbkdf2Sync, randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gunzipSync } from "node:zlib";
import { requeteBrute } from "../support/http-brut";
import { expect, test, type Velorin } from "../support/velorin";

// What a phone's page computes: the PIN and password never leave it, only these hashes do.
function h(secret: string, selHex: string): string {
  return pbkdf2Sync(Buffer.from(secret, "utf8"), Buffer.from(selHex, "hex"), 600_000, 32, "sha256").toString("hex");
}

type Corps = Record<string, unknown> & { ok?: boolean; erreur?: string };

// The Wi-Fi listener of this host, reached over loopback (it listens on every interface).
class Telephone {
  jeton = "";
  constructor(readonly base: string) {}

  async appel(
    methode: string,
    chemin: string,
    corps?: unknown,
  ): Promise<{ statut: number; corps: Corps; octets: number }> {
    // As the phone's page sends them: a body always as JSON.
    const entetes: Record<string, string> = corps === undefined ? {} : { "Content-Type": "application/json" };
    if (this.jeton) entetes.Authorization = `Bearer ${this.jeton}`;
    const reponse = await fetch(`${this.base}${chemin}`, {
      method: methode,
      headers: entetes,
      body: corps === undefined ? undefined : typeof corps === "string" ? corps : JSON.stringify(corps),
    });
    const texte = await reponse.text();
    return { statut: reponse.status, corps: JSON.parse(texte) as Corps, octets: Buffer.byteLength(texte) };
  }

  async connecter(identifiant: string, pin: string, motDePasse = "", extra: Record<string, string> = {}) {
    const sel = (await this.appel("GET", `/api/wifi/salt?identifiant=${encodeURIComponent(identifiant)}`)).corps;
    const reponse = await this.appel("POST", "/api/wifi/login", {
      identifiant,
      pin_hash_hex: h(pin, sel.sel_hex as string),
      mot_de_passe_hash_hex: motDePasse ? h(motDePasse, sel.sel_hex as string) : "",
      device_label: "Téléphone de test",
      ...extra,
    });
    if (reponse.statut === 200) this.jeton = reponse.corps.token as string;
    return reponse;
  }

  muter(mutation: Record<string, unknown>) {
    return this.appel("POST", "/api/wifi/mutate", { op_uuid: randomBytes(8).toString("hex"), ...mutation });
  }
}

// A port of its own per run, so that a Wi-Fi server left elsewhere on this machine is never met.
// Below the ephemeral range (32768 and up), where the other tests' own sockets come and go.
const PORT = 20_000 + Math.floor(Math.random() * 12_000);

async function partager(velorin: Velorin): Promise<Telephone> {
  const demarrage = await velorin.commande("demarrer_serveur_wifi", { port: PORT });
  expect(demarrage).toMatchObject({ statut: 200, ok: true });
  const statut = demarrage.resultat as { actif: boolean; port: number; url_base: string };
  expect(statut.actif).toBe(true);
  expect(statut.url_base).toBe(`http://${(demarrage.resultat as { ip: string }).ip}:${statut.port}`);
  return new Telephone(`http://127.0.0.1:${statut.port}`);
}

// The owner, and Marie, an operator at first access (initial password and PIN set by the owner);
// resolves with Marie's account id.
async function equipe(velorin: Velorin, role = "operateur"): Promise<string> {
  await velorin.initialiser();
  const creation = await velorin.commande("creer_collaborateur", {
    nom_complet: "Marie Nzila",
    identifiant: "marie",
    mot_de_passe: "initial1",
    pin: "111111",
    role,
  });
  expect(creation).toMatchObject({ statut: 200, ok: true });
  return (creation.resultat as { id: string }).id;
}

// Marie's first access: new salt, PIN and password in place of the owner's initial ones.
async function premierAcces(telephone: Telephone, extra: Record<string, string> = {}) {
  const sel = randomBytes(16).toString("hex");
  return telephone.connecter("marie", "111111", "initial1", {
    ...extra,
    nouveau_sel_hex: sel,
    nouveau_pin_hash_hex: h("222222", sel),
    nouveau_mdp_hash_hex: h("personnel2", sel),
  });
}

test.describe("partage Wi-Fi local", () => {
  test("la table des routes : sel, invitation, connexion, snapshot, mutations, déconnexion", async ({ velorin }) => {
    await equipe(velorin);
    const telephone = await partager(velorin);

    const info = await telephone.appel("GET", "/api/wifi/info");
    expect(info.corps).toMatchObject({ ok: true, mode_principal: true, app_nom: "TAVRIX Velorin Pro" });
    const entree = await requeteBrute(
      telephone.base,
      "GET /rejoindre-equipe?invite=123456 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
    );
    expect(entree.corps.toString("utf8")).toContain('<meta name="tavrix-wifi-host" content="1" /></head>');
    // Over the air, a browser that asks for it gets the long answers gzip-compressed.
    const script = /src="\.?(\/[^"]+\.js)"/.exec(entree.corps.toString("utf8"))![1];
    const demande = (accepte: string) =>
      requeteBrute(telephone.base, `GET ${script} HTTP/1.1\r\nHost: 127.0.0.1\r\n${accepte}\r\n`);
    const [brut, compresse] = await Promise.all([demande(""), demande("Accept-Encoding: gzip, deflate, br\r\n")]);
    expect(brut.entetes.map(([nom]) => nom)).not.toContain("Content-Encoding");
    expect(compresse.entetes).toContainEqual(["Content-Encoding", "gzip"]);
    expect(gunzipSync(compresse.corps).equals(brut.corps)).toBe(true);

    expect(await telephone.appel("GET", "/api/wifi/salt?identifiant=inconnu")).toMatchObject({
      statut: 404,
      corps: { ok: false, erreur: "Identifiant collaborateur introuvable sur l'appareil maître." },
    });
    expect((await telephone.appel("GET", "/api/wifi/salt?identifiant=+MARIE+")).corps).toMatchObject({
      ok: true,
      a_mot_de_passe: true,
      premier_acces: true,
    });
    expect(await telephone.appel("POST", "/api/wifi/rejoindre", { code: "000000" })).toMatchObject({
      statut: 404,
      corps: { ok: false, erreur: "Code d'invitation introuvable sur l'appareil maître." },
    });

    // First access without the new secrets changes nothing; with them, the old PIN is gone.
    expect(await telephone.connecter("marie", "111111", "initial1")).toMatchObject({
      statut: 400,
      corps: {
        erreur:
          "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 chiffres.",
      },
    });
    const premier = await premierAcces(telephone);
    expect(premier.statut).toBe(200);
    expect(premier.corps.token).toMatch(/^[0-9a-f]{64}$/);
    expect(premier.corps.compte).toMatchObject({ identifiant: "marie", premier_acces: false });
    expect(premier.corps.compte).not.toHaveProperty("pin_hash_hex");
    const marie = telephone;
    expect(await new Telephone(telephone.base).connecter("marie", "111111", "initial1")).toMatchObject({
      statut: 401,
      corps: { erreur: "Code PIN incorrect." },
    });
    // The owner has no password: any password hash passes.
    const patron = new Telephone(telephone.base);
    expect((await patron.connecter("patron", "123456", "", { mot_de_passe_hash_hex: "x" })).statut).toBe(200);

    const snapshot = await marie.appel("GET", "/api/wifi/snapshot");
    expect(snapshot.statut).toBe(200);
    expect(Object.keys(snapshot.corps.tables as object).sort()).toEqual([
      "baremes_elec",
      "caisse_elec",
      "chantiers_devis",
      "clients_chantiers",
      "stocks_electrique",
    ]);
    const revision = snapshot.corps.revision as number;
    const inchange = await marie.appel("GET", `/api/wifi/snapshot?depuis=${revision}`);
    expect(inchange.corps).toEqual({ ok: true, inchange: true, revision });
    expect(inchange.octets).toBeLessThan(200);

    const table = "caisse_elec";
    const cree = await marie.muter({ type: "upsert", table, record: { id: "f1", libelle_operation: "Câble" } });
    expect(cree).toMatchObject({ statut: 200, corps: { ok: true, record: { id: "f1", version_enregistrement: 1 } } });
    expect((await marie.appel("GET", `/api/wifi/snapshot?depuis=${revision}`)).corps).toHaveProperty("tables");
    await marie.muter({ type: "upsert", table, record: { id: "f1" }, base_version: 1 });
    await marie.muter({ type: "upsert", table, record: { id: "f1" }, base_version: 2 });
    const conflit = await marie.muter({ type: "upsert", table, record: { id: "f1" }, base_version: 2 });
    expect(conflit).toMatchObject({
      statut: 409,
      corps: {
        ok: false,
        conflit: true,
        erreur: "Conflit de version : cette fiche a été modifiée ailleurs.",
        current: { id: "f1", version_enregistrement: 3 },
      },
    });
    const force = { op_uuid: "force-1", type: "upsert", table, record: { id: "f1" }, base_version: 2, force: true };
    expect((await marie.muter(force)).corps).toMatchObject({ record: { version_enregistrement: 4 } });
    const rejeu = await marie.muter(force);
    expect(rejeu.corps).toEqual({ ok: true, idempotent: true, revision: rejeu.corps.revision });

    expect(
      await marie.muter({ type: "upsert", table: "comptes", record: { id: "x", role: "proprietaire" } }),
    ).toMatchObject({ statut: 400, corps: { ok: false, erreur: "Table inconnue." } });
    expect(await marie.muter({ type: "delete", table, id: "f1" })).toMatchObject({
      statut: 403,
      corps: { erreur: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire." },
    });
    expect(await patron.muter({ type: "delete", table, id: "f1" })).toMatchObject({ statut: 200 });

    expect(await marie.appel("POST", "/api/wifi/logout")).toMatchObject({ statut: 200, corps: { ok: true } });
    expect(await marie.appel("GET", "/api/wifi/snapshot")).toMatchObject({
      statut: 401,
      corps: { erreur: "Session révoquée par le Propriétaire." },
    });
  });

  test("l'hôte voit les appareils, en révoque un, et journalise démarrage et arrêt", async ({ velorin }) => {
    await equipe(velorin);
    const telephone = await partager(velorin);
    expect((await premierAcces(telephone)).statut).toBe(200);
    const etat = await velorin.commande("etat_serveur_wifi");
    const sessions = (etat.resultat as { sessions: Array<Record<string, unknown>> }).sessions;
    expect(sessions).toHaveLength(1);
    expect(sessions[0]).toMatchObject({
      identifiant: "marie",
      device_label: "Téléphone de test",
      token: telephone.jeton,
    });

    expect(await velorin.commande("revoquer_session_wifi", { token: telephone.jeton })).toMatchObject({ statut: 200 });
    expect(await telephone.appel("GET", "/api/wifi/snapshot")).toMatchObject({
      statut: 401,
      corps: { ok: false, erreur: "Session révoquée par le Propriétaire." },
    });
    expect(await velorin.commande("arreter_serveur_wifi")).toMatchObject({ statut: 200 });
    await expect(fetch(`${telephone.base}/api/wifi/info`)).rejects.toThrow();

    const journal = (await velorin.commande("lire_journal")).resultat as Array<Record<string, string>>;
    expect(journal.slice(0, 4).map((e) => [e.action, e.cible, e.details, e.utilisateur])).toEqual([
      ["ARRET_WIFI_LOCAL", "serveur_lan", "arrete", "Patron"],
      ["REVOCATION_APPAREIL_WIFI", "marie (Téléphone de test)", telephone.jeton.slice(0, 10), "Patron"],
      ["PERSONNALISATION_ACCES", "marie", "pin+mot_de_passe", "marie"],
      ["DEMARRAGE_WIFI_LOCAL", (etat.resultat as { url_base: string }).url_base, "actif", "Patron"],
    ]);
  });

  test("un port pris fait passer au suivant ; les dix pris, le démarrage échoue en le disant", async ({ velorin }) => {
    await velorin.initialiser();
    const occupes: Server[] = [];
    const occuper = (port: number) =>
      new Promise<void>((ok, echec) => {
        const serveur = createServer().once("error", echec);
        serveur.listen(port, "0.0.0.0", () => ok());
        occupes.push(serveur);
      });
    try {
      await occuper(PORT);
      const suivant = await velorin.commande("demarrer_serveur_wifi", { port: PORT });
      expect(suivant.resultat).toMatchObject({ actif: true, port: PORT + 1 });
      // Running: a second start binds nothing and reports the same address.
      expect((await velorin.commande("demarrer_serveur_wifi", { port: PORT })).resultat).toEqual(suivant.resultat);
      await velorin.commande("arreter_serveur_wifi");
      for (let port = PORT + 1; port < PORT + 10; port++) await occuper(port);
      expect(await velorin.commande("demarrer_serveur_wifi", { port: PORT })).toMatchObject({
        statut: 200,
        ok: false,
        erreur: `Impossible d'ouvrir le port Wi-Fi local : le port ${PORT + 9} est déjà utilisé par un autre programme de ce poste.`,
      });
      expect((await velorin.commande("etat_serveur_wifi")).resultat).toMatchObject({
        actif: false,
        port: 47820,
        url_base: "",
      });
    } finally {
      for (const serveur of occupes) serveur.close();
    }
  });

  test("une mutation acceptée survit à un arrêt brutal de l'hôte, sa session aussi", async ({ velorin }) => {
    await equipe(velorin);
    const telephone = await partager(velorin);
    expect((await premierAcces(telephone)).statut).toBe(200);
    const revisionAvant = (await velorin.commande("revision_donnees")).resultat as number;
    const reponse = await telephone.muter({
      type: "upsert",
      table: "stocks_electrique",
      record: { id: "s1", designation: "Disjoncteur" },
    });
    expect(reponse.statut).toBe(200);
    expect(reponse.corps.revision).toBeGreaterThan(revisionAvant);

    await velorin.arreter("SIGKILL");
    await velorin.demarrer();
    await velorin.commande("deverrouiller", { identifiant: "Patron", pin: "123456" });
    const fiche = await velorin.commande("lire_fiche", { table: "stocks_electrique", id: "s1" });
    expect(fiche.resultat).toMatchObject({ id: "s1", designation: "Disjoncteur", version_enregistrement: 1 });
    const journal = (await velorin.commande("lire_journal")).resultat as Array<Record<string, string>>;
    expect(journal.find((e) => e.cible === "stocks_electrique:s1")).toMatchObject({
      action: "CREATION",
      utilisateur: "marie",
    });
    expect((await velorin.commande("verifier_journal")).resultat).toMatchObject({ intact: true });

    const rebranche = await partager(velorin);
    rebranche.jeton = telephone.jeton;
    expect((await rebranche.appel("GET", "/api/wifi/snapshot")).statut).toBe(200);
  });

  test("après 5 PIN faux, le bon est refusé jusqu'à la fin de l'attente, même après redémarrage", async ({
    velorin,
  }) => {
    await equipe(velorin);
    const telephone = await partager(velorin);
    for (let i = 0; i < 5; i++)
      expect(await telephone.connecter("patron", "000000")).toMatchObject({
        statut: 401,
        corps: { erreur: "Code PIN incorrect." },
      });
    expect(await telephone.connecter("patron", "123456")).toMatchObject({
      statut: 401,
      corps: { ok: false, erreur: expect.stringMatching(/^Trop d'essais : réessayez dans (30|29|28) s\.$/) },
    });
    await velorin.arreter("SIGKILL");
    await velorin.demarrer();
    await velorin.commande("deverrouiller", { identifiant: "Patron", pin: "123456" });
    const rebranche = await partager(velorin);
    expect((await rebranche.connecter("patron", "123456")).corps.erreur).toMatch(
      /^Trop d'essais : réessayez dans \d+ s\.$/,
    );
  });

  test("requêtes malformées, trop grosses ou hostiles : leur 4xx et rien de changé", async ({ velorin }) => {
    await equipe(velorin);
    const telephone = await partager(velorin);
    const revision = (await velorin.commande("revision_donnees")).resultat;
    expect(await telephone.appel("POST", "/api/wifi/login", "{pas du json")).toMatchObject({
      statut: 401,
      corps: { erreur: "Identifiant introuvable sur l'appareil maître." },
    });
    expect(await telephone.appel("POST", "/api/wifi/mutate", "[1,2]")).toMatchObject({
      statut: 401,
      corps: { erreur: "Jeton de session manquant." },
    });
    const enorme = await requeteBrute(
      telephone.base,
      "POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 100000000\r\n\r\n",
    );
    expect(enorme.statut).toBe(413);
    expect(JSON.parse(enorme.corps.toString("utf8"))).toMatchObject({ ok: false });
    const profond = "[".repeat(10_000);
    expect((await telephone.appel("POST", "/api/wifi/rejoindre", profond)).statut).toBe(404);
    expect((await fetch(`${telephone.base}/api/wifi/login`)).headers.get("content-type")).toMatch(/^text\/html/);
    expect((await fetch(`${telephone.base}/api/wifi/login`, { method: "PUT" })).status).toBe(405);
    // A cross-site form's plain text, and a page of another site whose name resolves here.
    const formulaire = await fetch(`${telephone.base}/api/wifi/login`, {
      method: "POST",
      headers: { "Content-Type": "text/plain" },
      body: JSON.stringify({ identifiant: "patron", pin_hash_hex: "0".repeat(64) }),
    });
    expect(formulaire.status).toBe(415);
    expect(formulaire.headers.get("x-content-type-options")).toBe("nosniff");
    const rebond = await requeteBrute(telephone.base, "GET / HTTP/1.1\r\nHost: attaquant.example\r\n\r\n");
    expect(rebond.statut).toBe(421);
    const entree = await fetch(`${telephone.base}/`);
    expect(entree.headers.get("content-security-policy")).toContain("frame-ancestors 'none'");
    expect(entree.headers.get("referrer-policy")).toBe("no-referrer");
    expect((await velorin.commande("revision_donnees")).resultat).toBe(revision);
  });

  test("une invitation de l'hôte : code, sel, premier accès avec le code, snapshot, et le journal", async ({
    velorin,
  }) => {
    const marie = await equipe(velorin);
    const telephone = await partager(velorin);
    const invitation = (await velorin.commande("creer_invitation", { compte_id: marie, adresse_base: telephone.base }))
      .resultat as { code: string; lien_local: string };
    expect(invitation.lien_local).toBe(`${telephone.base}/rejoindre-equipe?invite=${invitation.code}`);

    const rejoint = await telephone.appel("POST", "/api/wifi/rejoindre", { code: invitation.code });
    expect(rejoint).toMatchObject({
      statut: 200,
      corps: { ok: true, identifiant: "marie", role: "operateur", premier_acces: true, a_mot_de_passe: true },
    });
    const connexion = await premierAcces(telephone, { code_invite: invitation.code });
    expect(connexion).toMatchObject({ statut: 200, corps: { compte: { premier_acces: false } } });
    expect((await telephone.appel("GET", "/api/wifi/snapshot")).corps).toHaveProperty("tables.caisse_elec");

    const invitations = (await velorin.commande("lire_invitations")).resultat as Array<Record<string, string>>;
    expect(invitations.find((i) => i.code === invitation.code)?.statut).toBe("consommee");
    expect(await telephone.appel("POST", "/api/wifi/rejoindre", { code: invitation.code })).toMatchObject({
      statut: 400,
      corps: { erreur: "Cette invitation a déjà été utilisée." },
    });
    // The new salt is the one the next login hashes with.
    const sel = (await telephone.appel("GET", "/api/wifi/salt?identifiant=marie")).corps;
    expect(sel).toMatchObject({ premier_acces: false });
    expect(sel.sel_hex).not.toBe(rejoint.corps.sel_hex);

    const journal = (await velorin.commande("lire_journal")).resultat as Array<Record<string, string>>;
    expect(journal[0]).toMatchObject({
      action: "PERSONNALISATION_ACCES",
      utilisateur: "marie",
      cible: "marie",
      details: "pin+mot_de_passe",
    });
    expect((await velorin.commande("verifier_journal")).resultat).toMatchObject({ intact: true });
  });

  test("un document PDF pour un téléphone : un lecteur l'obtient, sans session 401, mal formé 400", async ({
    velorin,
  }) => {
    await equipe(velorin, "lecteur");
    const telephone = await partager(velorin);
    expect((await premierAcces(telephone)).statut).toBe(200);
    const requete = JSON.parse(
      readFileSync(resolve(__dirname, "../../vecteurs/documents/requete_liste.json"), "utf8"),
    ) as Record<string, unknown>;
    const document = (corps: unknown, jeton = telephone.jeton) =>
      fetch(`${telephone.base}/api/wifi/document`, {
        method: "POST",
        headers: { "Content-Type": "application/json", ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}) },
        body: JSON.stringify(corps),
      });

    const reponse = await document({ requete, nom_fichier: "État caisse" });
    expect(reponse.status).toBe(200);
    expect(reponse.headers.get("content-type")).toBe("application/pdf");
    expect(reponse.headers.get("content-disposition")).toBe(
      `attachment; filename="_tat caisse.pdf"; filename*=UTF-8''_tat%20caisse.pdf`,
    );
    const dossier = mkdtempSync(join(tmpdir(), "velorin-pdf-"));
    try {
      const fichier = join(dossier, "etat.pdf");
      writeFileSync(fichier, Buffer.from(await reponse.arrayBuffer()));
      execFileSync("qpdf", ["--check", fichier]);
      expect(execFileSync("pdftotext", [fichier, "-"]).toString()).toContain("ÉTAT — DEVIS CHANTIERS");
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }

    const sansSession = await document({ requete }, "");
    expect(sansSession.status).toBe(401);
    expect(await sansSession.json()).toEqual({ ok: false, erreur: "Jeton de session manquant." });
    const malForme = await document({ requete: { ...requete, titre: undefined } });
    expect(malForme.status).toBe(400);
    expect(await malForme.json()).toEqual({
      ok: false,
      erreur: "Requête de document incomplète : le membre « titre » manque.",
    });

    // A logo of several megabytes fits in a document request, and in no other route's body.
    const structure = {
      ...(requete.structure as object),
      logoDataUrl: `data:image/png;base64,${"A".repeat(6_000_000)}`,
    };
    expect((await document({ requete: { ...requete, structure } })).status).toBe(200);
    expect(
      await telephone.muter({ type: "upsert", table: "caisse_elec", record: { id: "x", structure } }),
    ).toMatchObject({
      statut: 413,
      corps: { ok: false, erreur: "Requête trop volumineuse : 4 Mio au plus." },
    });
    expect((await document({ requete: { ...requete, structure } }, "")).status).toBe(401);
    const tropGros = await requeteBrute(
      telephone.base,
      `POST /api/wifi/document HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: Bearer ${telephone.jeton}\r\nContent-Length: 40000000\r\n\r\n`,
    );
    expect(tropGros.statut).toBe(413);
    expect(JSON.parse(tropGros.corps.toString("utf8"))).toEqual({
      ok: false,
      erreur: "Requête trop volumineuse : 32 Mio au plus.",
    });
  });
});
