import { describe, expect, it } from "vitest";
import vHachage from "../../../../tests/vecteurs/hachage.json";
import { uuidDepuis } from "./aleatoire";
import { decisionApresInfo, fautDemanderInfo, indicesDe, libelleAppareil, type ReponseInfo } from "./detection";
import { lireFile, mettreEnFile, superposer, viderFile, type OperationEnAttente } from "./file-attente";
import { hacherSecret } from "./hachage";
import { MESSAGE_HORS_LIGNE, MESSAGE_ILLISIBLE, reponseMutation, reponseSnapshot, type ReponseWifi } from "./reponses";

const OPERATION_REUTILISEE = "Enregistrement refusé : cet identifiant d'opération a déjà servi pour un autre contenu.";

describe("empreinte des secrets, identique à celle de l'hôte", () => {
  it.each(vHachage.cas.map((c) => [c.secret, c.sel, c.hash] as const))(
    "« %s »",
    (secret, sel, hash) => {
      const parts: number[] = [];
      expect(hacherSecret(secret, sel, (p) => parts.push(p))).toBe(hash);
      // The screen's progression only moves forward and ends full.
      expect(parts.length).toBeGreaterThan(10);
      expect(parts.every((p, i) => i === 0 || p >= parts[i - 1]!)).toBe(true);
      expect(parts.at(-1)).toBe(1);
    },
    30_000,
  );

  it("refuse un sel illisible", () => {
    expect(() => hacherSecret("123456", "abc", undefined, 1)).toThrow("Sel illisible.");
  });
});

describe("identifiants tirés au hasard", () => {
  it("écrit un UUID version 4 quelles que soient les octets", () => {
    for (const octet of [0x00, 0xff, 0x5a]) {
      expect(uuidDepuis(new Uint8Array(16).fill(octet))).toMatch(
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
      );
    }
  });
});

describe("la page se reconnaît servie par un hôte", () => {
  const json = (corps: unknown, statut = 200): ReponseInfo => ({
    statut,
    typeContenu: "application/json; charset=utf-8",
    corps,
  });
  const hote = json({ ok: true, mode_principal: true, structure_nom: "Élec Plus" });
  it.each([
    // address, meta marker, native host, answer of /api/wifi/info, collaborator?
    ["hôte natif sans invitation", "http://x/", true, true, hote, false, false],
    [
      "hôte natif ouvert sur le lien d'invitation",
      "http://x/rejoindre-equipe?invite=123456",
      false,
      true,
      hote,
      true,
      true,
    ],
    ["aperçu sans marqueur ni invitation", "http://x/", false, false, hote, false, false],
    ["marqueur et hôte qui se décrit", "http://x/", true, false, hote, true, true],
    [
      "marqueur, réponse qui n'est pas du JSON",
      "http://x/",
      true,
      false,
      { statut: 200, typeContenu: "text/html", corps: null },
      true,
      false,
    ],
    ["marqueur, hôte injoignable", "http://x/", true, false, null, true, false],
    ["chemin d'invitation, hôte injoignable", "http://x/rejoindre-equipe", false, false, null, true, true],
    ["code d'invitation, réponse 500", "http://x/?invite=004217", false, false, json({}, 500), true, true],
    ["marqueur, JSON sans mode principal", "http://x/", true, false, json({ ok: true }), true, false],
  ] as const)("%s", (_, adresse, marqueur, natif, reponse, demande, collaborateur) => {
    const indices = indicesDe(adresse, marqueur, natif);
    expect(fautDemanderInfo(indices)).toBe(demande);
    if (demande) expect(decisionApresInfo(indices, reponse).collaborateur).toBe(collaborateur);
  });

  it("lit le code de l'adresse, espaces ôtés", () => {
    expect(indicesDe("http://x/rejoindre-equipe?invite=%20004217%20", false, false).invite).toBe("004217");
  });

  it.each([
    ["Mozilla/5.0 (Linux; Android 13; SM-A145F)", "Téléphone / Tablette Android"],
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", "iPhone / iPad"],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Ordinateur Windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "Ordinateur Mac"],
    ["Mozilla/5.0 (X11; Linux x86_64)", "Navigateur collaborateur"],
  ])("appareil « %s »", (agent, libelle) => {
    expect(libelleAppareil(agent)).toBe(libelle);
  });
});

describe("réponses de l'hôte lues par la page", () => {
  const fiche = { id: "f1", version_enregistrement: 4 };
  it.each([
    ["réseau coupé", null, { ok: false, horsLigne: true, erreur: MESSAGE_HORS_LIGNE }],
    [
      "session révoquée",
      { statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } },
      { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." },
    ],
    [
      "401 sans texte",
      { statut: 401, corps: undefined },
      { ok: false, revoque: true, erreur: "Session révoquée ou expirée." },
    ],
    ["rôle", { statut: 403, corps: {} }, { ok: false, erreur: "Action refusée pour votre rôle." }],
    [
      "conflit",
      { statut: 409, corps: { ok: false, conflit: true, current: fiche, revision: 9 } },
      { ok: false, conflit: true, current: fiche, revision: 9, erreur: "Conflit de version." },
    ],
    [
      "identifiant d'opération réutilisé : un refus, pas un conflit",
      { statut: 409, corps: { ok: false, erreur: OPERATION_REUTILISEE } },
      { ok: false, erreur: OPERATION_REUTILISEE },
    ],
    ["acceptée", { statut: 200, corps: { ok: true, record: fiche } }, { ok: true, record: fiche }],
    ["déjà appliquée", { statut: 200, corps: { ok: true, idempotent: true } }, { ok: true, idempotent: true }],
    [
      "refus de données",
      { statut: 400, corps: { ok: false, erreur: "Table inconnue." } },
      { ok: false, erreur: "Table inconnue." },
    ],
    ["corps illisible", { statut: 200, corps: undefined }, { ok: false, horsLigne: true, erreur: MESSAGE_ILLISIBLE }],
    ["JSON étranger", { statut: 200, corps: [1, 2] }, { ok: false, horsLigne: true, erreur: MESSAGE_ILLISIBLE }],
    [
      "panne de l'hôte",
      { statut: 500, corps: { ok: false, erreur: "Disque plein." } },
      { ok: false, horsLigne: true, erreur: "Disque plein." },
    ],
  ] as const)("mutation : %s", (_, echange, attendu) => {
    expect(reponseMutation(echange)).toEqual(attendu);
  });

  it.each([
    ["réseau coupé", null, { ok: false, erreur: "Réseau Wi-Fi temporairement inaccessible." }],
    [
      "révoquée",
      { statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } },
      { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." },
    ],
    [
      "interdite sans texte",
      { statut: 403, corps: undefined },
      { ok: false, revoque: true, erreur: "Session expirée ou révoquée par le Propriétaire." },
    ],
    [
      "inchangée",
      { statut: 200, corps: { ok: true, inchange: true, revision: 7 } },
      { ok: true, inchange: true, revision: 7 },
    ],
    ["illisible", { statut: 200, corps: "<html>" }, { ok: false, erreur: "Réseau Wi-Fi temporairement inaccessible." }],
  ] as const)("snapshot : %s", (_, echange, attendu) => {
    expect(reponseSnapshot(echange)).toEqual(attendu);
  });
});

describe("file des opérations hors ligne", () => {
  const op = (n: number, identifiant = "marie", type: "upsert" | "delete" = "upsert"): OperationEnAttente => ({
    op_uuid: `op${n}`,
    type,
    table: "caisse_elec",
    ...(type === "upsert" ? { record: { id: `f${n}`, libelle: `v${n}` } } : { id: `f${n}` }),
    cree_le: "2026-01-01T00:00:00.000Z",
    identifiant,
  });

  it.each([
    ["absente", null, 0],
    ["illisible", "{pas du json", 0],
    ["pas un tableau", '{"op_uuid":"x"}', 0],
    ["entrées étrangères écartées", JSON.stringify([op(1), { a: 1 }, 3]), 1],
  ])("lecture : %s", (_, texte, longueur) => {
    expect(lireFile(texte)).toHaveLength(longueur);
  });

  it("une opération renvoyée remplace sa copie à sa place, une nouvelle va à la fin", () => {
    const file = [op(1), op(2)];
    const remplacee = { ...op(1), record: { id: "f1", libelle: "autre" } };
    expect(mettreEnFile(file, remplacee).map((o) => o.record?.libelle)).toEqual(["autre", "v2"]);
    expect(mettreEnFile(file, op(3)).map((o) => o.op_uuid)).toEqual(["op1", "op2", "op3"]);
  });

  it("pose les opérations sur les tables : nouvelle fiche en tête, fiche modifiée en place, suppression masquée", () => {
    const tables = { caisse_elec: [{ id: "f2", libelle: "ancien" }, { id: "f3" }] };
    const vues = superposer(tables, [op(1), op(2), op(3, "marie", "delete")]);
    expect(vues.caisse_elec).toEqual([
      { id: "f1", libelle: "v1" },
      { id: "f2", libelle: "v2" },
    ]);
    expect(tables.caisse_elec).toHaveLength(2);
  });

  // What the host answers to each operation, in order; "n" = no answer (network).
  const reponses: Record<string, ReponseWifi> = {
    ok: { ok: true },
    n: { ok: false, horsLigne: true, erreur: MESSAGE_HORS_LIGNE },
    r: { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." },
    c: { ok: false, conflit: true, current: { id: "f1", version_enregistrement: 4 } },
    x: { ok: false, erreur: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire." },
    u: reponseMutation({ statut: 409, corps: { ok: false, erreur: OPERATION_REUTILISEE } }),
  };
  it.each([
    ["tout passe, dans l'ordre", ["ok", "ok", "ok"], [], 3],
    ["la première échoue encore : tout reste", ["n"], ["op1", "op2", "op3"], 1],
    ["la deuxième échoue : la première part", ["ok", "n"], ["op2", "op3"], 2],
    ["session révoquée : la file reste telle quelle", ["r"], ["op1", "op2", "op3"], 1],
    ["un conflit quitte la file", ["c", "ok", "ok"], [], 3],
    ["un refus quitte la file et se dit", ["x", "ok", "ok"], [], 3],
    ["un identifiant d'opération réutilisé quitte la file et se dit", ["u", "ok", "ok"], [], 3],
  ])("vidage : %s", async (_, suite, restantes, envois) => {
    const envoyees: string[] = [];
    const bilan = await viderFile([op(1), op(2), op(3)], "marie", async (o) => {
      envoyees.push(o.op_uuid);
      expect(o).not.toHaveProperty("identifiant");
      return reponses[suite[envoyees.length - 1]!]!;
    });
    expect(envoyees).toEqual(["op1", "op2", "op3"].slice(0, envois));
    expect(bilan.restante.map((o) => o.op_uuid)).toEqual(restantes);
    expect(bilan.conflits.map((c) => [c.id, c.distant.version_enregistrement])).toEqual(
      suite[0] === "c" ? [["f1", 4]] : [],
    );
    expect(bilan.refus).toHaveLength(suite[0] === "x" || suite[0] === "u" ? 1 : 0);
  });

  it("ne part pas dans la session d'un autre compte, qui garde sa place", async () => {
    const envoyees: string[] = [];
    const bilan = await viderFile([op(1, "marie"), op(2, "paul"), op(3, "marie")], "paul", async (o) => {
      envoyees.push(o.op_uuid);
      return { ok: true };
    });
    expect(envoyees).toEqual(["op2"]);
    expect(bilan.restante.map((o) => o.op_uuid)).toEqual(["op1", "op3"]);
  });
});
