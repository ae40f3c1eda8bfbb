// Benchmark of a collaborator's phone against the real binary, in Debian's Chromium at 4× CPU
// throttling, on a page that is not a secure context (the hashes run in the page's own code):
// a login (PIN and password hashed), a first-access login (four hashes), the longest time the
// page's thread left a frame undrawn meanwhile, and the bytes of an idle 4 s refresh.
//
//   node scripts/bench/telephone.mjs [ralentissement CPU, 4 par défaut]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { LANCEMENT_CHROMIUM, NOM_POSTE } from "../chromium.mjs";
import { client, demarrer } from "./velorin-hote.mjs";

const RALENTISSEMENT = Number(process.argv[2] ?? 4);
const PORT = 20_000 + Math.floor(Math.random() * 30_000);

const donnees = mkdtempSync(join(tmpdir(), "velorin-bench-telephone-"));
const { processus, adresse } = await demarrer(donnees);
const navigateur = await chromium.launch({
  ...LANCEMENT_CHROMIUM,
  args: [...LANCEMENT_CHROMIUM.args, `--host-resolver-rules=MAP ${NOM_POSTE} 127.0.0.1`],
});
try {
  const commande = client(adresse);
  await commande("initialiser_appareil", { identifiant: "patron", pin: "123456" });
  for (const identifiant of ["marie", "paul"])
    await commande("creer_collaborateur", {
      nom_complet: identifiant,
      identifiant,
      mot_de_passe: "initial1",
      pin: "111111",
      role: "operateur",
      telephone_whatsapp: "",
    });
  await commande("demarrer_serveur_wifi", { port: PORT });

  const contexte = await navigateur.newContext({
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
  });
  const page = await contexte.newPage();
  const cdp = await contexte.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: RALENTISSEMENT });
  await page.goto(`http://${NOM_POSTE}:${PORT}/`);

  // The longest gap between two drawn frames while the login runs.
  const surveillerImages = () =>
    page.evaluate(() => {
      window.__ecartMax = 0;
      let avant = performance.now();
      const boucle = (t) => {
        window.__ecartMax = Math.max(window.__ecartMax, t - avant);
        avant = t;
        window.__image = requestAnimationFrame(boucle);
      };
      window.__image = requestAnimationFrame(boucle);
    });
  const ecartMax = () => page.evaluate(() => (cancelAnimationFrame(window.__image), window.__ecartMax));

  async function connexion(identifiant, motDePasse, pin, premier) {
    await page.getByRole("tab", { name: "Connexion directe" }).tap();
    await page.getByLabel("Identifiant collaborateur *").fill(identifiant);
    await page.getByLabel("Mot de passe personnel *").fill(motDePasse);
    await page.getByLabel("Code PIN personnel à 6 chiffres *").fill(pin);
    if (premier) {
      await page.getByRole("button", { name: "Se connecter à l'équipe" }).tap();
      await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").fill("perso22");
      await page.getByLabel("Confirmer le nouveau mot de passe *").fill("perso22");
      await page.getByLabel("Nouveau PIN (6 chiffres) *").fill("222222");
      await page.getByLabel("Confirmer le nouveau PIN *").fill("222222");
    }
    await surveillerImages();
    const debut = Date.now();
    await page
      .getByRole("button", {
        name: premier ? "Enregistrer mes accès et ouvrir l'application" : "Se connecter à l'équipe",
      })
      .tap();
    await page.getByTestId("bandeau-wifi").waitFor();
    const duree = Date.now() - debut;
    return { duree, ecart: await ecartMax() };
  }

  const premier = await connexion("marie", "initial1", "111111", true);
  await page.getByRole("button", { name: "Déconnexion" }).tap();
  await connexion("paul", "initial1", "111111", true);
  await page.getByRole("button", { name: "Déconnexion" }).tap();
  const habituelle = await connexion("marie", "perso22", "222222", false);

  const rafraichissements = [];
  page.on("requestfinished", async (requete) => {
    if (!requete.url().includes("/api/wifi/snapshot?depuis=")) return;
    const tailles = await requete.sizes();
    rafraichissements.push(tailles);
  });
  await page.waitForTimeout(13_000);
  const dernier = rafraichissements.at(-1);

  console.log(`Ralentissement CPU ${RALENTISSEMENT}×`);
  console.log(
    `Connexion (PIN et mot de passe hachés) : ${habituelle.duree} ms ; image la plus espacée ${habituelle.ecart.toFixed(0)} ms`,
  );
  console.log(
    `Premier accès (quatre empreintes) : ${premier.duree} ms ; image la plus espacée ${premier.ecart.toFixed(0)} ms`,
  );
  console.log(
    `Rafraîchissement au repos (${rafraichissements.length} mesurés) : corps ${dernier?.responseBodySize} octets ; ` +
      `avec les en-têtes ${dernier ? dernier.requestHeadersSize + dernier.responseHeadersSize + dernier.responseBodySize : "?"} octets`,
  );
} finally {
  await navigateur.close();
  processus.kill("SIGTERM");
  rmSync(donnees, { recursive: true, force: true });
}
