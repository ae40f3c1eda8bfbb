// Runs the store benchmarks and the same workloads in IndexedDB (Debian's Chromium, headless) in one
// run, and prints each pair side by side with its ratio.
// Usage: node scripts/bench/comparer.mjs <build folder>
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import http from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "@playwright/test";

const ici = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2] ?? "build";
const catalogue = JSON.parse(readFileSync(join(ici, "../../catalogue/catalogue.json"), "utf8"));
const ficheType = catalogue.modules[0].exemples[0];

console.log("== Magasin SQLite (bench_magasin)");
const sortie = execFileSync(join(build, "scripts/bench/bench_magasin"), ["--benchmark_format=json"], {
  encoding: "utf8",
  stdio: ["ignore", "pipe", "inherit"],
});
const natif = Object.fromEntries(JSON.parse(sortie).benchmarks.map((b) => [b.name, b]));
const parSeconde = (nom) => natif[nom].items_per_second;
const ms = (nom) => natif[nom].real_time;

console.log("== IndexedDB (Chromium de Debian)");
const page = `<!doctype html><meta charset="utf-8"><script>${readFileSync(join(ici, "indexeddb_page.js"), "utf8")}</script>`;
const serveur = http.createServer((_, r) => r.writeHead(200, { "content-type": "text/html" }).end(page));
await new Promise((ok) => serveur.listen(0, "127.0.0.1", ok));
const navigateur = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
try {
  const onglet = await navigateur.newPage();
  await onglet.goto(`http://127.0.0.1:${serveur.address().port}/`);
  const idbStrict = await onglet.evaluate(([v]) => window.ecrituresParSeconde(v, "strict", 5000), [ficheType]);
  const idbDefaut = await onglet.evaluate(([v]) => window.ecrituresParSeconde(v, "default", 5000), [ficheType]);
  const idbLecture = await onglet.evaluate(([v]) => window.lectureDixMille(v), [ficheType]);
  const idbVerif = await onglet.evaluate(() => window.verificationCentMille());

  const full = parSeconde("EcrituresEstampillees/1/min_time:3.000/real_time");
  const normal = parSeconde("EcrituresEstampillees/0/min_time:3.000/real_time");
  const lecture = ms("LectureTableDixMille/real_time");
  const verif = ms("VerificationJournalCentMille/real_time");
  const ligne = (quoi, a, b, unite, ratio) => console.log(`${quoi.padEnd(44)} ${a.toFixed(1).padStart(9)} ${unite}   IndexedDB ${b.toFixed(1).padStart(9)} ${unite}   rapport ${ratio.toFixed(1)}×`);
  console.log("");
  ligne("Écritures estampillées FULL / IDB strict", full, idbStrict, "/s", full / idbStrict);
  ligne("Écritures estampillées FULL / IDB default", full, idbDefaut, "/s", full / idbDefaut);
  ligne("Écritures estampillées NORMAL / IDB default", normal, idbDefaut, "/s", normal / idbDefaut);
  ligne("Lecture de 10 000 fiches (JSON)", lecture, idbLecture, "ms", idbLecture / lecture);
  ligne("Vérification d'un journal de 100 000 entrées", verif, idbVerif.duree, "ms", idbVerif.duree / verif);
} finally {
  await navigateur.close();
  serveur.close();
}
