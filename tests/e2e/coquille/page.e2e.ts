import { expect, test } from "../support/velorin";

test("la page ouverte à l'adresse prête montre le produit et la réponse du pont", async ({ velorin, page }) => {
  await page.goto(velorin.adresse);
  await expect(page).toHaveTitle("TAVRIX Velorin Pro — Application hors ligne TAVRIX");
  await expect(page.getByRole("heading", { name: "TAVRIX Velorin Pro" })).toBeVisible();
  // The first-launch form only shows once the core answered through the bridge.
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  // The jeton stays in the tab's session storage for later calls.
  expect(await page.evaluate(() => sessionStorage.getItem("tavrix-hote-jeton"))).toBe(velorin.jeton);
});
