// Wi-Fi sharing under a team's load, against the real binary: simulated phones each poll the
// snapshot every 4 s with `depuis` (the full snapshot only when something changed), while one
// mutation a second goes out in all, round robin, one in ten sent twice as an offline queue
// would resend it. At the end every mutation must be in the store once, at the version its
// answer gave: 0 errors, 0 lost, 0 doubled. Then the host is filled to 10 000 records and the
// bytes of one idle poll are set against those of the full snapshot.
//
//   node scripts/bench/wifi.mjs [durée en s, 600] [téléphones, 20] [fiches, 10000]
import { pbkdf2Sync, randomUUID } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { demarrer, client as hote } from "./velorin-hote.mjs";

const DUREE_S = Number(process.argv[2] ?? 600);
const TELEPHONES = Number(process.argv[3] ?? 20);
const FICHES = Number(process.argv[4] ?? 10000);
const TABLE = "caisse_elec";

function centile(valeurs, p) {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.min(triees.length - 1, Math.floor((p / 100) * triees.length))];
}

const dormir = (ms) => new Promise((ok) => setTimeout(ok, ms));

const donnees = mkdtempSync(join(tmpdir(), "velorin-bench-wifi-"));
const { processus, adresse } = await demarrer(donnees);
try {
  const commande = hote(adresse);
  await commande("initialiser_appareil", { identifiant: "patron", pin: "123456" });
  const port = 20000 + Math.floor(Math.random() * 30000);
  const statut = await commande("demarrer_serveur_wifi", { port });
  const base = `http://127.0.0.1:${statut.port}`;

  const appel = async (jeton, methode, chemin, corps) => {
    const r = await fetch(`${base}${chemin}`, {
      method: methode,
      headers: { Authorization: `Bearer ${jeton}`, "Content-Type": "application/json" },
      body: corps === undefined ? undefined : JSON.stringify(corps),
    });
    const texte = await r.text();
    return { statut: r.status, corps: JSON.parse(texte), octets: Buffer.byteLength(texte) };
  };
  const sel = (await appel("", "GET", "/api/wifi/salt?identifiant=patron")).corps.sel_hex;
  const pin = pbkdf2Sync("123456", Buffer.from(sel, "hex"), 600000, 32, "sha256").toString("hex");
  const telephones = [];
  for (let i = 0; i < TELEPHONES; i++) {
    const login = await appel("", "POST", "/api/wifi/login", {
      identifiant: "patron",
      pin_hash_hex: pin,
      device_label: `Téléphone ${i + 1}`,
    });
    telephones.push({ jeton: login.corps.token, revision: -1 });
  }

  let erreurs = 0;
  const latences = [];
  const attendues = new Map(); // record id -> version answered
  let octetsSondages = 0;
  let sondages = 0;
  let enCours = true;

  const sonder = async (t) => {
    while (enCours) {
      const depuis = t.revision >= 0 ? `?depuis=${t.revision}` : "";
      const r = await appel(t.jeton, "GET", `/api/wifi/snapshot${depuis}`);
      if (r.statut !== 200) erreurs++;
      else t.revision = r.corps.revision;
      octetsSondages += r.octets;
      sondages++;
      await dormir(4000);
    }
  };
  const boucles = telephones.map(async (t, i) => {
    await dormir((4000 * i) / TELEPHONES);
    await sonder(t);
  });

  const fin = Date.now() + DUREE_S * 1000;
  for (let n = 0; Date.now() < fin; n++) {
    const t = telephones[n % TELEPHONES];
    const id = n % 3 === 0 || attendues.size === 0 ? randomUUID() : [...attendues.keys()][n % attendues.size];
    const mutation = {
      op_uuid: randomUUID(),
      type: "upsert",
      table: TABLE,
      record: { id, libelle_operation: `n${n}` },
    };
    if (attendues.has(id)) mutation.base_version = attendues.get(id);
    const debut = performance.now();
    const r = await appel(t.jeton, "POST", "/api/wifi/mutate", mutation);
    latences.push(performance.now() - debut);
    if (r.statut !== 200) erreurs++;
    else attendues.set(id, r.corps.record.version_enregistrement);
    if (n % 10 === 0) {
      const rejeu = await appel(t.jeton, "POST", "/api/wifi/mutate", mutation);
      if (rejeu.statut !== 200 || rejeu.corps.idempotent !== true) erreurs++;
    }
    await dormir(Math.max(0, 1000 - (performance.now() - debut)));
  }
  enCours = false;
  await Promise.all(boucles);

  const stockees = new Map((await commande("lire_table", { table: TABLE })).map((f) => [f.id, f]));
  let perdues = 0;
  let doublees = 0;
  for (const [id, version] of attendues) {
    const fiche = stockees.get(id);
    if (!fiche) perdues++;
    else if (fiche.version_enregistrement !== version) doublees++;
  }
  console.log(`${latences.length} mutations, ${sondages} sondages en ${DUREE_S} s, ${TELEPHONES} téléphones`);
  console.log(`erreurs ${erreurs}, perdues ${perdues}, doublées ou écrasées ${doublees}`);
  console.log(
    `latence des mutations : p50 ${centile(latences, 50).toFixed(1)} ms, p99 ${centile(latences, 99).toFixed(1)} ms`,
  );
  console.log(`octets moyens par sondage pendant la charge : ${Math.round(octetsSondages / sondages)}`);

  const deja = stockees.size;
  const jeton = telephones[0].jeton;
  for (let n = deja; n < FICHES; n++) {
    const r = await appel(jeton, "POST", "/api/wifi/mutate", {
      op_uuid: randomUUID(),
      type: "upsert",
      table: TABLE,
      record: { id: randomUUID(), libelle_operation: `Achat câble ${n}`, montant_entree: 0, montant_sortie: 15000 },
    });
    if (r.statut !== 200) throw new Error(r.corps.erreur);
  }
  const complet = await appel(jeton, "GET", "/api/wifi/snapshot");
  const repos = await appel(jeton, "GET", `/api/wifi/snapshot?depuis=${complet.corps.revision}`);
  console.log(
    `hôte de ${FICHES} fiches : snapshot complet ${complet.octets} octets, sondage au repos ${repos.octets} octets`,
  );
} finally {
  processus.kill("SIGTERM");
  rmSync(donnees, { recursive: true, force: true });
}
