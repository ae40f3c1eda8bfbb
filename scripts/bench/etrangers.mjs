// The Wi-Fi listener of the real binary against hostile senders on the office network, each
// figure measured on the running process:
//   3. first, on the fresh process: its resident memory at its peak and after 64 unauthenticated
//      4 MiB bodies from 8 loopback addresses;
//   1. one 4 MiB body of empty objects ("[{},{},…]"), from a session (mutation, read and parsed)
//      and from a stranger (login, refused on its header): time to the answer;
//   2. a phone's poll, its slowest answer while four senders loop on such bodies;
//   4. a phone's poll, its slowest answer while four readers ask for the largest documents the
//      route allows;
//   5. SIGTERM sent while four senders loop: time until the process has ended.
//
//   node scripts/bench/etrangers.mjs [secondes par charge, 10]
import { pbkdf2Sync } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { demarrer, client as hote } from "./velorin-hote.mjs";

const DUREE_MS = Number(process.argv[2] ?? 10) * 1000;
const QUATRE_MIO = 4 * 1024 * 1024;
const LIGNES_MAX = 2000;

const vides = (() => {
  const n = Math.floor((QUATRE_MIO - 2) / 3);
  return `[${Array(n).fill("{}").join(",")}]`;
})();

// Raw request on its own connection, from `source`: the status and the time to the answer.
function envoyer(port, requete, corps = "", source = "127.0.0.1") {
  return new Promise((ok) => {
    const debut = performance.now();
    const socket = connect({ host: "127.0.0.1", port, localAddress: source });
    let recu = "";
    socket.on("connect", () => {
      socket.write(requete);
      if (corps) socket.write(corps);
      socket.end();
    });
    socket.on("data", (m) => (recu += m.toString("latin1")));
    const fin = () => ok({ statut: Number(recu.split(" ")[1] ?? 0), ms: performance.now() - debut, recu });
    socket.on("close", fin);
    socket.on("error", () => {});
  });
}

const enTete = (chemin, longueur, jeton = "") =>
  `POST ${chemin} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n` +
  (jeton ? `Authorization: Bearer ${jeton}\r\n` : "") +
  `Content-Length: ${longueur}\r\n\r\n`;

const memoireMio = (pid, champ) => {
  const ligne = readFileSync(`/proc/${pid}/status`, "utf8")
    .split("\n")
    .find((l) => l.startsWith(`${champ}:`));
  return Math.round(Number(ligne.split(/\s+/)[1]) / 1024);
};

// Polls `depuis` every 100 ms while `charge` runs; the slowest answer in ms.
async function pireSondage(port, jeton, charge) {
  let pire = 0;
  let enCours = true;
  const sondes = (async () => {
    while (enCours) {
      const r = await envoyer(
        port,
        `GET /api/wifi/snapshot?depuis=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer ${jeton}\r\n\r\n`,
      );
      if (r.statut !== 200) throw new Error(`sondage : ${r.statut}`);
      pire = Math.max(pire, r.ms);
      await new Promise((f) => setTimeout(f, 100));
    }
  })();
  await charge();
  enCours = false;
  await sondes;
  return pire;
}

// `n` senders each looping on `envoi` until `duree` has passed or `arret()` says so.
const boucles = (n, duree, envoi, arret = () => false) => {
  const fin = performance.now() + duree;
  return Promise.all(
    Array.from({ length: n }, async (_, i) => {
      while (performance.now() < fin && !arret()) await envoi(i);
    }),
  );
};

const donnees = mkdtempSync(join(tmpdir(), "velorin-bench-etrangers-"));
const { processus, adresse } = await demarrer(donnees);
try {
  const commande = hote(adresse);
  await commande("initialiser_appareil", { identifiant: "patron", pin: "123456" });
  const port = (await commande("demarrer_serveur_wifi", { port: 20000 + Math.floor(Math.random() * 30000) })).port;
  const sel = JSON.parse(
    (await envoyer(port, "GET /api/wifi/salt?identifiant=patron HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")).recu.split(
      "\r\n\r\n",
    )[1],
  ).sel_hex;
  const pin = pbkdf2Sync("123456", Buffer.from(sel, "hex"), 600000, 32, "sha256").toString("hex");
  const login = JSON.stringify({ identifiant: "patron", pin_hash_hex: pin, device_label: "Banc" });
  const ouvrir = async () =>
    JSON.parse((await envoyer(port, enTete("/api/wifi/login", login.length), login)).recu.split("\r\n\r\n")[1]).token;
  const jeton = await ouvrir();
  const senders = await Promise.all([0, 1, 2, 3].map(ouvrir));

  const avant = memoireMio(processus.pid, "VmRSS");
  const corps = "x".repeat(QUATRE_MIO);
  await Promise.all(
    Array.from({ length: 64 }, (_, i) =>
      envoyer(port, enTete("/api/wifi/login", corps.length), corps, `127.0.1.${2 + (i % 8)}`),
    ),
  );
  console.log(
    `3. mémoire résidente : ${avant} Mio avant, pic ${memoireMio(processus.pid, "VmHWM")} Mio, ` +
      `${memoireMio(processus.pid, "VmRSS")} Mio après 64 corps de 4 Mio de 8 adresses`,
  );

  const mutation = await envoyer(port, enTete("/api/wifi/mutate", vides.length, jeton), vides);
  const etranger = await envoyer(port, enTete("/api/wifi/login", vides.length), vides);
  console.log(
    `1. 4 Mio d'objets vides : mutation d'une session ${mutation.statut} en ${mutation.ms.toFixed(1)} ms, ` +
      `connexion d'un inconnu ${etranger.statut} en ${etranger.ms.toFixed(1)} ms`,
  );

  const pendantCorps = await pireSondage(port, jeton, () =>
    boucles(4, DUREE_MS, (i) =>
      i % 2
        ? envoyer(port, enTete("/api/wifi/login", vides.length), vides, `127.0.0.${10 + i}`)
        : envoyer(port, enTete("/api/wifi/mutate", vides.length, senders[i]), vides),
    ),
  );
  console.log(`2. sondage le plus lent pendant quatre envois de 4 Mio d'objets vides : ${pendantCorps.toFixed(0)} ms`);

  const requete = JSON.parse(
    readFileSync(join(import.meta.dirname, "../../tests/vecteurs/documents/requete_liste.json")),
  );
  const ligne = requete.lignes[0];
  const document = JSON.stringify({
    nom_fichier: "etat.pdf",
    requete: { ...requete, lignes: Array(LIGNES_MAX).fill(ligne), alignementsCellules: [] },
  });
  let documents = 0;
  const pendantDocuments = await pireSondage(port, jeton, () =>
    boucles(4, DUREE_MS, async (i) => {
      const r = await envoyer(port, enTete("/api/wifi/document", Buffer.byteLength(document), senders[i]), document);
      if (r.statut === 200) documents++;
    }),
  );
  console.log(
    `4. sondage le plus lent pendant quatre lecteurs de documents de ${LIGNES_MAX} lignes : ` +
      `${pendantDocuments.toFixed(0)} ms (${documents} documents rendus)`,
  );

  let termine = false;
  const charge = boucles(
    4,
    60_000,
    (i) => envoyer(port, enTete("/api/wifi/mutate", vides.length, senders[i]), vides),
    () => termine,
  );
  await new Promise((f) => setTimeout(f, 2000));
  const debut = performance.now();
  const fini = new Promise((f) => processus.once("exit", f));
  processus.kill("SIGTERM");
  await fini;
  termine = true;
  console.log(`5. fin du processus ${(performance.now() - debut).toFixed(0)} ms après SIGTERM, sous quatre envois`);
  await charge;
} finally {
  processus.kill("SIGKILL");
  rmSync(donnees, { recursive: true, force: true });
}
