import { expect, type Page } from "@playwright/test";
import { MODULES } from "../../../frontend/src/catalogue/catalogue";

// Opens a module from the main navigation and waits for its list to be loaded.
export async function ouvrirModule(page: Page, id: string) {
  const module = MODULES.find((m) => m.id === id)!;
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: module.nom })
    .click();
  await expect(page.locator(`.ecran-module[data-module=${id}]`)).toBeVisible();
  await expect(page.getByText("Chargement des données locales...")).toHaveCount(0);
}
