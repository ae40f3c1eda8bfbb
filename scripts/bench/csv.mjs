// Benchmark of CSV in and out of the cash book, in Debian's Chromium against the real binary:
// a file of N lines chosen in "Importer CSV" until the page says how many were imported, then
// "CSV" until the page says the file is written. Each lap on a fresh data folder.
//
//   node scripts/bench/csv.mjs [lignes, 50000] [répétitions, 3]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { LANCEMENT_CHROMIUM } from "../chromium.mjs";
import { demarrer, client } from "./velorin-hote.mjs";

const NOMBRE = Number(process.argv[2] ?? 50000);
const TOURS = Number(process.argv[3] ?? 3);
const CAISSE = "Caisse chantiers, achats câbles, aides et bénéfice";

const entetes =
  "N° pièce caisse;Date opération;Type opération;Motif & chantier;Mode paiement;Entrée caisse;Sortie / Dépense";
const lignes = [entetes];
for (let i = 1; i <= NOMBRE; i++)
  lignes.push(
    `CAI-${i};0${(i % 9) + 1}/12/2026;Achat câbles, gaines & disjoncteurs;Chantier ${i % 97};Espèces;${i};${i % 1000}`,
  );
const dossier = mkdtempSync(join(tmpdir(), "velorin-bench-csv-"));
const fichier = join(dossier, "caisse.csv");
writeFileSync(fichier, "\uFEFF" + lignes.join("\r\n"));

// CPU seconds the binary has used (user and system), which the machine's other work does not
// inflate the way it inflates the wall-clock figure.
const tempsCpu = (pid) => {
  const champs = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(champs[11]) + Number(champs[12])) / 100;
};

const navigateur = await chromium.launch(LANCEMENT_CHROMIUM);
const cpu = [];
const imports = [];
const exports = [];
try {
  for (let tour = 0; tour < TOURS; tour++) {
    const donnees = mkdtempSync(join(tmpdir(), "velorin-bench-"));
    const { processus, adresse } = await demarrer(donnees);
    try {
      await client(adresse)("initialiser_appareil", { identifiant: "Patron", pin: "123456" });
      const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 }, locale: "fr-FR" });
      await page.goto(adresse);
      await page
        .getByRole("navigation", { name: "Navigation principale" })
        .getByRole("button", { name: CAISSE })
        .click();
      await page.locator(".ecran-module[data-module=module5]").waitFor();
      const message = page.locator(".mod-message span");
      const debut = Date.now();
      const cpuAvant = tempsCpu(processus.pid);
      await page.getByTestId("csv-import-module5").setInputFiles(fichier);
      await message.getByText(`${NOMBRE} ligne(s) importée(s) depuis le fichier CSV.`).waitFor({ timeout: 600_000 });
      imports.push(Date.now() - debut);
      cpu.push((tempsCpu(processus.pid) - cpuAvant) * 1000);
      await page.locator(".mod-compte").getByText(`${NOMBRE} éléments`).waitFor({ timeout: 120_000 });
      const debutExport = Date.now();
      await page.getByTestId("csv-export-module5").click();
      await message.getByText(`${NOMBRE} ligne(s) CSV exportée(s).`).waitFor({ timeout: 120_000 });
      exports.push(Date.now() - debutExport);
      await page.close();
    } finally {
      processus.kill("SIGTERM");
      rmSync(donnees, { recursive: true, force: true });
    }
  }
  const liste = (v) => v.map((x) => (x / 1000).toFixed(1)).join(", ");
  console.log(`${NOMBRE} lignes de caisse`);
  console.log(`import du fichier au message final : ${liste(imports)} s (objectif 30 s)`);
  console.log(`  dont temps de calcul du binaire : ${liste(cpu)} s`);
  console.log(`export de la liste au fichier écrit : ${liste(exports)} s`);
} finally {
  await navigateur.close();
  rmSync(dossier, { recursive: true, force: true });
}
