import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type Page } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "../../../scripts/chromium.mjs";
import { ouvrirHote } from "../support/hote";
import { ouvrirModule } from "../support/modules";
import { dossierDonnees, expect, test, Velorin } from "../support/velorin";

// The page's origin hangs on the bridge's port. When another program holds the kept port, the
// program starts on another one: the same browser profile then sees an empty storage for the new
// origin, and the page takes back the copy the host kept of its theme and unsaved entries.

function portLibre(): Promise<number> {
  return new Promise((ok) => {
    const serveur = createServer().listen(0, "127.0.0.1", () => {
      const { port } = serveur.address() as { port: number };
      serveur.close(() => ok(port));
    });
  });
}

const nomClient = (page: Page) => page.locator("#champ-nom_client");

test("le thème et la saisie abandonnée reviennent quand le programme change de port", async () => {
  const donnees = dossierDonnees();
  const profil = mkdtempSync(join(tmpdir(), "velorin-profil-"));
  const portAvant = await portLibre();
  let velorin = new Velorin(donnees, {}, portAvant);
  try {
    await velorin.demarrer();
    let contexte = await chromium.launchPersistentContext(profil, {
      ...LANCEMENT_CHROMIUM,
      viewport: { width: 1200, height: 800 },
    });
    let page = contexte.pages()[0] ?? (await contexte.newPage());
    await ouvrirHote(page, velorin);
    await page.getByRole("button", { name: "Changer de thème" }).click();
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await nomClient(page).fill("Mme Béatrice Ngoma");
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await page.getByRole("button", { name: "Abandonner" }).click();
    // The copy follows the changes once they pause.
    await expect
      .poll(async () => (await velorin.commande("lire_stockage_page")).resultat as Record<string, string>)
      .toMatchObject({ "tavrix-theme": "sombre", "tavrix-draft-module1-op": expect.stringContaining("Béatrice") });
    await contexte.close();
    await velorin.arreter();

    let portApres = await portLibre();
    while (portApres === portAvant) portApres = await portLibre();
    velorin = new Velorin(donnees, {}, portApres);
    await velorin.demarrer();
    contexte = await chromium.launchPersistentContext(profil, {
      ...LANCEMENT_CHROMIUM,
      viewport: { width: 1200, height: 800 },
    });
    page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.goto(velorin.adresse);
    await expect(page.getByLabel("Code PIN (6 chiffres) *")).toBeVisible();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    await page.getByLabel("Code PIN (6 chiffres) *").fill("123456");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await expect(nomClient(page)).toHaveValue("Mme Béatrice Ngoma");
    await contexte.close();
  } finally {
    await velorin.arreter();
    rmSync(donnees, { recursive: true, force: true });
    rmSync(profil, { recursive: true, force: true });
  }
});
