import type { Page } from "@playwright/test";
import { journal, ouvrirEquipe, ouvrirHote, ouvrirParametres } from "./support/hote";
import { expect, test, type Velorin } from "./support/velorin";

// Buttons that ask the host for something, double-clicked as people do: each leaves the effect
// of one click and the message of that one click.

test.use({ viewport: { width: 1200, height: 800 } });

const actions = async (velorin: Velorin, action: string) =>
  (await journal(velorin)).filter((e) => e.action === action).length;

test("paramètres : générer puis effacer les exemples d'un double clic", async ({ page, velorin }) => {
  await ouvrirHote(page, velorin);
  await ouvrirParametres(page);
  await page.getByRole("button", { name: "Générer des exemples" }).dblclick();
  await expect(page.getByText("15 exemples créés.")).toBeVisible();
  await page.getByRole("button", { name: "Effacer les exemples" }).dblclick();
  await expect(page.getByText("15 exemples supprimés (vos fiches réelles sont préservées).")).toBeVisible();
  expect(await actions(velorin, "GENERATION_EXEMPLES")).toBe(1);
  expect(await actions(velorin, "EFFACEMENT_EXEMPLES")).toBe(1);
});

const message = (page: Page) => page.getByTestId("message-equipe");

test("équipe : créer, inviter, valider et révoquer d'un double clic", async ({ page, velorin }) => {
  await ouvrirHote(page, velorin);
  await ouvrirEquipe(page);
  await page.getByLabel("Nom complet *").fill("Awa Diallo");
  await page.getByLabel("Identifiant *").fill("awa");
  await page.getByLabel("Mot de passe *").fill("secret");
  await page.getByLabel("PIN (6 chiffres) *").fill("654321");
  await page.getByRole("button", { name: "Créer collaborateur & invitation 15 min" }).dblclick();
  await expect(message(page)).toHaveText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6}/);
  const ligne = page.getByRole("table", { name: "Comptes de l'équipe" }).getByRole("row", { name: /awa/ });
  await expect(ligne).toHaveCount(1);

  const invitations = async () => ((await velorin.commande("lire_invitations")).resultat as unknown[]).length;
  expect(await invitations()).toBe(1);
  await ligne.getByRole("button", { name: "Inviter (15 min)" }).dblclick();
  await expect(message(page)).toHaveText(/^Nouvelle invitation 15 minutes générée pour Awa Diallo : code \d{6}\.$/);
  expect(await invitations()).toBe(2);

  const code = (await page.getByTestId("code-invitation").textContent()) ?? "";
  await page.getByLabel("Code d'invitation à vérifier").fill(code);
  await page.getByRole("button", { name: "Valider l'invitation" }).dblclick();
  await expect(message(page)).toHaveText(
    `Invitation ${code} vérifiée et validée pour Awa Diallo (awa). Ce collaborateur peut se connecter.`,
  );

  await ligne.getByRole("button", { name: "Révoquer" }).dblclick();
  await expect(message(page)).toHaveText("Accès de awa révoqué immédiatement.");
  await expect(ligne).toContainText("Révoqué");
  const comptes = (await velorin.commande("lire_comptes")).resultat as { identifiant: string; actif: boolean }[];
  expect(comptes.find((c) => c.identifiant === "awa")?.actif).toBe(false);
  expect(await actions(velorin, "AJOUT_COLLABORATEUR")).toBe(1);
  expect(await actions(velorin, "INVITATION_VALIDEE")).toBe(1);
  expect(await actions(velorin, "REVOCATION_COLLAB")).toBe(1);
  expect(await actions(velorin, "REACTIVATION_COLLAB")).toBe(0);
});
