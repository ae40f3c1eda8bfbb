// The README's window picture: the application as it starts on an empty data folder, at the
// window's first size (1200 × 800), drawn by Debian's Chromium from the real binary.
//
//   node scripts/capturer-fenetre.mjs [image, docs/fenetre-linux.png par défaut]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { LANCEMENT_CHROMIUM } from "./chromium.mjs";
import { demarrer } from "./bench/velorin-hote.mjs";

const image = resolve(process.argv[2] ?? join(import.meta.dirname, "../docs/fenetre-linux.png"));
const donnees = mkdtempSync(join(tmpdir(), "velorin-capture-"));
const { processus, adresse } = await demarrer(donnees);
const navigateur = await chromium.launch(LANCEMENT_CHROMIUM);
try {
  const page = await navigateur.newPage({ viewport: { width: 1200, height: 800 }, locale: "fr-FR" });
  await page.goto(adresse);
  await page.getByText("Initialisation de l'appareil maître").waitFor();
  // Fonts and icons drawn before the picture is taken.
  await page.evaluate(() => document.fonts.ready);
  await page.screenshot({ path: image });
  console.log(`Fenêtre capturée dans ${image}`);
} finally {
  await navigateur.close();
  processus.kill("SIGTERM");
  rmSync(donnees, { recursive: true, force: true });
}
