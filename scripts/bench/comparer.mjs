// Runs the store benchmarks and the same workloads in IndexedDB (Debian's Chromium, headless) in one
// run, and prints each pair side by side with its ratio. Write rounds alternate between the two so
// that a change in the disk's flush latency (other work on the machine) weighs on both alike; that
// latency is measured and printed too.
// Usage: node scripts/bench/comparer.mjs <build folder> [rounds]
import { execFileSync } from "node:child_process";
import { closeSync, fdatasyncSync, openSync, readFileSync, rmSync, writeSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "../chromium.mjs";

const ici = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2] ?? "build";
const tours = Number(process.argv[3] ?? 3);
const catalogue = JSON.parse(readFileSync(join(ici, "../../catalogue/catalogue.json"), "utf8"));
const ficheType = catalogue.modules[0].exemples[0];

function natif(filtre, secondes = 0.5) {
  const sortie = execFileSync(
    join(build, "scripts/bench/bench_magasin"),
    ["--benchmark_format=json", `--benchmark_filter=${filtre}`, `--benchmark_min_time=${secondes}`],
    { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] },
  );
  return JSON.parse(sortie).benchmarks[0];
}

// Milliseconds of one 4 KiB write followed by fdatasync, median of 30.
function latenceFlush() {
  const chemin = join(tmpdir(), `velorin-flush-${process.pid}`);
  const fd = openSync(chemin, "w");
  const bloc = Buffer.alloc(4096, 1);
  const mesures = [];
  for (let i = 0; i < 30; i++) {
    const debut = performance.now();
    writeSync(fd, bloc, 0, bloc.length, 0);
    fdatasyncSync(fd);
    mesures.push(performance.now() - debut);
  }
  closeSync(fd);
  rmSync(chemin);
  return mesures.sort((a, b) => a - b)[15];
}

const page = `<!doctype html><meta charset="utf-8"><script>${readFileSync(join(ici, "indexeddb_page.js"), "utf8")}</script>`;
const serveur = http.createServer((_, r) => r.writeHead(200, { "content-type": "text/html" }).end(page));
await new Promise((ok) => serveur.listen(0, "127.0.0.1", ok));
const navigateur = await chromium.launch(LANCEMENT_CHROMIUM);
const moyenne = (l) => l.reduce((a, b) => a + b, 0) / l.length;
try {
  const onglet = await navigateur.newPage();
  await onglet.goto(`http://127.0.0.1:${serveur.address().port}/`);
  const idb = (durability) =>
    onglet.evaluate(([v, d]) => window.ecrituresParSeconde(v, d, 2000), [ficheType, durability]);
  const m = { full: [], normal: [], strict: [], defaut: [], flush: [] };
  for (let t = 0; t < tours; t++) {
    m.flush.push(latenceFlush());
    m.full.push(natif("EcrituresEstampillees/1", 2).items_per_second);
    m.strict.push(await idb("strict"));
    m.normal.push(natif("EcrituresEstampillees/0", 2).items_per_second);
    m.defaut.push(await idb("default"));
    console.log(
      `tour ${t + 1} : FULL ${m.full[t].toFixed(0)}/s, IDB strict ${m.strict[t].toFixed(0)}/s, ` +
        `NORMAL ${m.normal[t].toFixed(0)}/s, IDB default ${m.defaut[t].toFixed(0)}/s, flush ${m.flush[t].toFixed(2)} ms`,
    );
  }
  const lecture = natif("LectureTableDixMille", 1);
  const idbLecture = await onglet.evaluate(([v]) => window.lectureDixMille(v), [ficheType]);
  const verif = natif("VerificationJournalCentMille", 1);
  const idbVerif = await onglet.evaluate(() => window.verificationCentMille());

  const ligne = (quoi, a, b, unite, ratio) =>
    console.log(
      `${quoi.padEnd(46)} ${a.toFixed(1).padStart(9)} ${unite}   IndexedDB ${b.toFixed(1).padStart(9)} ${unite}   rapport ${ratio.toFixed(1)}×`,
    );
  console.log(`\nLatence d'un write + fdatasync de 4 Kio (médiane) : ${moyenne(m.flush).toFixed(2)} ms`);
  ligne(
    "Écritures estampillées FULL / IDB strict",
    moyenne(m.full),
    moyenne(m.strict),
    "/s",
    moyenne(m.full) / moyenne(m.strict),
  );
  ligne(
    "Écritures estampillées FULL / IDB default",
    moyenne(m.full),
    moyenne(m.defaut),
    "/s",
    moyenne(m.full) / moyenne(m.defaut),
  );
  ligne(
    "Écritures estampillées NORMAL / IDB default",
    moyenne(m.normal),
    moyenne(m.defaut),
    "/s",
    moyenne(m.normal) / moyenne(m.defaut),
  );
  ligne(
    "Lecture de 10 000 fiches (ms, temps réel)",
    lecture.real_time,
    idbLecture,
    "ms",
    idbLecture / lecture.real_time,
  );
  console.log(
    `  (magasin : ${lecture.cpu_time.toFixed(1)} ms de processeur, ${(lecture.octets / 1e6).toFixed(1)} Mo de JSON)`,
  );
  ligne(
    "Vérification d'un journal de 100 000 entrées",
    verif.real_time,
    idbVerif.duree,
    "ms",
    idbVerif.duree / verif.real_time,
  );
} finally {
  await navigateur.close();
  serveur.close();
}
