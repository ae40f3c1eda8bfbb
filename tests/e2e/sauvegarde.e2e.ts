import { readFileSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { dossierDonnees, expect, test, Velorin } from "./support/velorin";

// The encrypted backup through the settings screen on two real devices: exported on one, restored
// on a second, fresh one, which keeps its own accounts and journal.

async function initialiser(page: Page, velorin: Velorin, identifiant: string) {
  await page.goto(velorin.adresse);
  await page.getByLabel("Identifiant du Propriétaire *").fill(identifiant);
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("123456");
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
}

const dialogue = (page: Page) => page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });

test("exportée sur un appareil, la sauvegarde se restaure sur un autre par l'écran des paramètres", async ({
  page,
}) => {
  const profils = [dossierDonnees(), dossierDonnees()];
  const [source, cible] = profils.map((p) => new Velorin(join(p, "donnees"), { USERPROFILE: p }));
  try {
    await source!.demarrer();
    await cible!.demarrer();

    await initialiser(page, source!, "Patron");
    expect((await source!.commande("generer_exemples")).resultat).toBe(15);
    await source!.commande("enregistrer_parametres", { structure: { nomOrganisme: "Lumière Électricité" } });
    await page.reload();
    await page.getByRole("button", { name: "Paramètres" }).click();
    await page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" }).click();
    await expect(dialogue(page).getByRole("heading")).toHaveText("Exporter une sauvegarde chiffrée");
    const phrase = dialogue(page).getByPlaceholder("6 caractères minimum");
    await phrase.fill("12345");
    await page.getByRole("button", { name: "Chiffrer et enregistrer" }).click();
    await expect(page.getByText("La phrase secrète doit contenir au moins 6 caractères.")).toBeVisible();
    await phrase.fill("phrase secrète");
    await page.getByRole("button", { name: "Chiffrer et enregistrer" }).click();
    await expect(dialogue(page)).toHaveCount(0);
    const dossier = join(profils[0]!, "Documents", "TAVRIX Velorin Pro");
    const [nom] = readdirSync(dossier);
    expect(nom).toMatch(/^vln-sauvegarde-\d{13}\.tavrix\.json$/);
    await expect(
      page.getByText(`Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : ${join(dossier, nom!)}`),
    ).toBeVisible();
    const fichier = readFileSync(join(dossier, nom!));
    expect(JSON.parse(fichier.toString("utf8")).iterations).toBe(600000);

    await initialiser(page, cible!, "Chef");
    await expect(page.locator("[data-test=total]")).toHaveText("0");
    await page.getByRole("button", { name: "Paramètres" }).click();
    const choisir = () =>
      page.locator('input[accept="application/json,.json"]').setInputFiles({
        name: nom!,
        mimeType: "application/json",
        buffer: fichier,
      });
    await choisir();
    await expect(dialogue(page).getByRole("heading")).toHaveText("Restaurer une sauvegarde chiffrée");
    await dialogue(page).getByPlaceholder("6 caractères minimum").fill("phrase secrete");
    await page.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
    await expect(page.getByText("Phrase secrète incorrecte ou fichier de sauvegarde invalide.")).toBeVisible();
    await expect(dialogue(page)).toBeVisible();
    expect((await cible!.commande("compter_fiches")).resultat).toEqual({
      module1: 0,
      module2: 0,
      module3: 0,
      module4: 0,
      module5: 0,
    });

    await dialogue(page).getByPlaceholder("6 caractères minimum").fill("phrase secrète");
    await page.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
    await expect(page.getByText("Sauvegarde restaurée : 5 module(s), 15 fiche(s).")).toBeVisible();
    await expect(dialogue(page)).toHaveCount(0);
    await expect(page.getByLabel("Entreprise *")).toHaveValue("Lumière Électricité");
    await page
      .getByRole("navigation", { name: "Navigation principale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await expect(page.locator("[data-test=total]")).toHaveText("15");
    await expect(page.getByRole("heading", { name: "Tableau de bord — Lumière Électricité" })).toBeVisible();

    expect(await cible!.commande("lire_table", { table: "chantiers_devis" })).toEqual(
      await source!.commande("lire_table", { table: "chantiers_devis" }),
    );
    const comptes = (await cible!.commande("lire_comptes")).resultat as { identifiant: string }[];
    expect(comptes.map((c) => c.identifiant)).toEqual(["Chef"]);
    expect((await cible!.commande("verifier_journal")).resultat).toMatchObject({ intact: true });
    const journal = (await cible!.commande("lire_journal")).resultat as { action: string; details: string }[];
    expect(journal[0]).toMatchObject({ action: "RESTAURATION_SAUVEGARDE", details: "tables=5;lignes=15" });

    // A hostile round count is refused at once, like a changed tag, and nothing moves.
    const envelope = JSON.parse(fichier.toString("utf8"));
    for (const altere of [
      { ...envelope, iterations: 2_000_000_000 },
      { ...envelope, donnees: [...envelope.donnees.slice(0, -1), (envelope.donnees.at(-1) + 1) % 256] },
    ]) {
      const debut = Date.now();
      const refus = await cible!.commande("restaurer_sauvegarde", {
        contenu: JSON.stringify(altere, null, 2),
        phrase: "phrase secrète",
      });
      expect(Date.now() - debut).toBeLessThan(2000);
      expect(refus).toMatchObject({
        ok: false,
        erreur: "Phrase secrète incorrecte ou fichier de sauvegarde invalide.",
      });
    }
    expect((await cible!.commande("verifier_journal")).resultat).toMatchObject({ intact: true, total: journal.length });
  } finally {
    await source!.arreter();
    await cible!.arreter();
    for (const p of profils) rmSync(p, { recursive: true, force: true });
  }
});
