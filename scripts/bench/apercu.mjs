// Benchmark of the A4 viewer with a long statement, in Debian's Chromium against the real
// binary: from the PDF's arrival in the page (the end of the `generer_pdf` answer) to its first
// page drawn, and from the click on "Aperçu" to the same moment. Timed inside the page, on the
// page's own clock; each round opens the viewer again, so the core writes the PDF again.
//
//   node scripts/bench/apercu.mjs [nombre de chantiers, 1000] [répétitions, 7]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { LANCEMENT_CHROMIUM } from "../chromium.mjs";
import { demarrer, client } from "./velorin-hote.mjs";

const NOMBRE = Number(process.argv[2] ?? 1000);
const TOURS = Number(process.argv[3] ?? 7);
const CHANTIERS = "Devis chantiers, factures installations et encaissements";

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

const donnees = mkdtempSync(join(tmpdir(), "velorin-bench-"));
const { processus, adresse } = await demarrer(donnees);
const navigateur = await chromium.launch(LANCEMENT_CHROMIUM);
try {
  const commande = client(adresse);
  await commande("initialiser_appareil", { identifiant: "Patron", pin: "123456" });
  for (let i = 0; i < NOMBRE; i++)
    await commande("enregistrer_fiche", {
      table: "chantiers_devis",
      formation: false,
      valeurs: {
        numero_chantier: `CHA-2026-${String(i + 1).padStart(4, "0")}`,
        date_debut: "02/12/2026",
        nom_client: `Client ${i + 1}`,
        quantite: 1 + (i % 5),
        prix_unitaire: 1000 * (i + 1),
      },
    });
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 }, locale: "fr-FR" });
  page.on("pageerror", (e) => console.error(`Erreur de la page : ${e.message}`));
  await page.goto(adresse);
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: CHANTIERS })
    .click();
  await page.locator(".ecran-module[data-module=module1] tbody tr").first().waitFor();

  const apresArrivee = [];
  const apresClic = [];
  let pages = 0;
  for (let tour = 0; tour < TOURS; tour++) {
    const mesure = await page.evaluate(async () => {
      performance.clearResourceTimings();
      const dessinee = new Promise((ok) => {
        const observateur = new MutationObserver(() => {
          if (document.querySelector("[data-page-dessinee='1']")) {
            observateur.disconnect();
            ok(performance.now());
          }
        });
        observateur.observe(document.body, { subtree: true, childList: true, attributes: true });
      });
      const clic = performance.now();
      document.querySelector("[data-testid=apercu-module1]").click();
      const fin = await dessinee;
      const reponse = performance
        .getEntriesByType("resource")
        .filter((e) => e.name.endsWith("/api/hote/generer_pdf"))
        .at(-1);
      const indicateur = document.querySelector("[data-testid=doc-page-ind]").textContent;
      return { arrivee: fin - reponse.responseEnd, clic: fin - clic, indicateur };
    });
    apresArrivee.push(mesure.arrivee);
    apresClic.push(mesure.clic);
    pages = Number(/\/ (\d+)/.exec(mesure.indicateur)[1]);
    await page.keyboard.press("Escape");
    await page.getByTestId("visualiseur-a4-interne").waitFor({ state: "detached" });
  }
  const liste = (v) => v.map((x) => x.toFixed(0)).join(", ");
  console.log(`${NOMBRE} chantiers, état paysage de ${pages} pages`);
  console.log(
    `première page dessinée après l'arrivée du PDF : médiane ${mediane(apresArrivee).toFixed(0)} ms (objectif 1000 ms) — ${liste(apresArrivee)}`,
  );
  console.log(
    `première page dessinée après le clic sur Aperçu : médiane ${mediane(apresClic).toFixed(0)} ms — ${liste(apresClic)}`,
  );
} finally {
  await navigateur.close();
  processus.kill("SIGTERM");
  rmSync(donnees, { recursive: true, force: true });
}
