// The host's memory while a large backup crosses the bridge and is restored, as the settings
// screen sends it: the file in 2 MiB pieces, then the restore from the received file.
//   node scripts/bench/memoire-restauration.mjs [records per module, 10000] [build/velorin]
// Prints the file's size and the process's resident memory at its highest during each step
// (sampled every 10 ms from /proc); goal: under half the file's size.
import { mkdtempSync, openSync, readSync, closeSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ecrireSauvegarde } from "./fichier-sauvegarde.mjs";
import { client, demarrer, BINAIRE } from "./velorin-hote.mjs";

const parModule = Number(process.argv[2] ?? 10_000);
const PHRASE = "phrase du patron";
const MORCEAU = 2 * 1024 * 1024;

const dossier = mkdtempSync(join(tmpdir(), "velorin-memoire-"));
const chemin = join(dossier, "sauvegarde.tavrix.json");
const catalogue = JSON.parse(readFileSync(join(import.meta.dirname, "../../catalogue/catalogue.json"), "utf8"));
ecrireSauvegarde(chemin, parModule, PHRASE, catalogue);
const taille = statSync(chemin).size;

const { processus, adresse } = await demarrer(join(dossier, "donnees"), process.argv[3] ?? BINAIRE);
const commande = client(adresse);
const rss = () => Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${processus.pid}/status`, "utf8"))[1]) * 1024;
let pic = 0;
const releve = setInterval(() => (pic = Math.max(pic, rss())), 10);
const mo = (octets) => `${(octets / 1e6).toFixed(1)} Mo`;

try {
  await commande("initialiser_appareil", { identifiant: "Patron", pin: "123456" });
  const auRepos = rss();
  pic = 0;
  const { depot } = await commande("ouvrir_depot_sauvegarde", { taille });
  const fichier = openSync(chemin, "r");
  const tampon = Buffer.alloc(MORCEAU);
  for (let position = 0; position < taille; position += MORCEAU) {
    const lus = readSync(fichier, tampon, 0, MORCEAU, position);
    await commande("ajouter_depot_sauvegarde", {
      depot,
      position,
      contenuBase64: tampon.subarray(0, lus).toString("base64"),
    });
  }
  closeSync(fichier);
  const picEnvoi = pic;
  pic = 0;
  const debut = Date.now();
  const bilan = await commande("restaurer_sauvegarde", { depot, phrase: PHRASE });
  const duree = Date.now() - debut;
  const picRestauration = pic;
  console.log(
    `${parModule} fiches par module (${bilan.fiches} restaurées en ${duree} ms) : fichier ${mo(taille)} ; ` +
      `mémoire au repos ${mo(auRepos)}, au plus ${mo(picEnvoi)} pendant l'envoi, ${mo(picRestauration)} pendant ` +
      `la restauration (objectif : moins de ${mo(taille / 2)})`,
  );
} finally {
  clearInterval(releve);
  processus.kill("SIGTERM");
  rmSync(dossier, { recursive: true, force: true });
}
