import { expect, type Page } from "@playwright/test";
import type { Velorin } from "./velorin";

// The owner's page on a host set up by its command, already unlocked.
export async function ouvrirHote(page: Page, velorin: Velorin) {
  await velorin.initialiser();
  await page.goto(velorin.adresse);
  await expect(page.getByRole("heading", { name: /^Tableau de bord — / })).toBeVisible();
}

// From the header's button, or the main menu on a phone.
export async function ouvrirParametres(page: Page) {
  const bouton = page.getByRole("banner").getByRole("button", { name: "Paramètres", exact: true });
  if (await bouton.isVisible()) await bouton.click();
  else {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page.getByRole("navigation", { name: "Menu principal" }).getByRole("button", { name: "Paramètres" }).click();
  }
  await expect(page.getByRole("heading", { name: "Identité de votre entreprise et documents A4" })).toBeVisible();
}

// From the side bar on a desktop, from the main menu where there is none.
export async function ouvrirEquipe(page: Page) {
  const laterale = page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Équipe" });
  if (await laterale.isVisible()) await laterale.click();
  else {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page
      .getByRole("navigation", { name: "Menu principal" })
      .getByRole("button", { name: "Équipe & Wi-Fi" })
      .click();
  }
  await expect(page.getByRole("heading", { name: "Partage Wi-Fi local multi-appareils" })).toBeVisible();
}

export async function journal(velorin: Velorin) {
  return (await velorin.commande("lire_journal")).resultat as { utilisateur: string; action: string; cible: string }[];
}
