import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { Locator, Page } from "@playwright/test";
import { journal, ouvrirEquipe, ouvrirHote, ouvrirParametres } from "./support/hote";
import { partager } from "./support/telephone";
import { expect, test, testAvecProfil, type Velorin } from "./support/velorin";

// Buttons that ask the host for something, as people use them: a double click leaves the effect
// of one click and the message of that one click; the message shows where the person looks,
// even for a button at the bottom of a long screen.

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
  await partager(velorin);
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

  const actif = async () =>
    ((await velorin.commande("lire_comptes")).resultat as { identifiant: string; actif: boolean }[]).find(
      (c) => c.identifiant === "awa",
    )?.actif;
  await ligne.getByRole("button", { name: "Révoquer" }).dblclick();
  await expect(message(page)).toHaveText("Accès de awa révoqué immédiatement.");
  await expect(ligne).toContainText("Révoqué");
  expect(await actif()).toBe(false);

  // A slow double click: its second click lands once the first was answered, on a button that
  // now reads "Réactiver".
  await ligne.getByRole("button", { name: "Réactiver" }).click();
  await expect(message(page)).toHaveText("Compte awa réactivé.");
  const revoquer = ligne.getByRole("button", { name: "Révoquer" });
  const boite = (await revoquer.boundingBox())!;
  await page.mouse.move(boite.x + boite.width / 2, boite.y + boite.height / 2);
  await page.mouse.down();
  await page.mouse.up();
  await expect(message(page)).toHaveText("Accès de awa révoqué immédiatement.");
  await expect(ligne.getByRole("button", { name: "Réactiver" })).toBeVisible();
  const appels: string[] = [];
  // Any command that changes an account, whatever it is named.
  page.on("request", (r) => void (/\/api\/hote\/(?!lire_)\w*compte/.test(r.url()) && appels.push(r.url())));
  await page.mouse.down({ clickCount: 2 });
  await page.mouse.up({ clickCount: 2 });
  // A frame later the page has handled the click, and any call it made has left.
  await page.evaluate(() => new Promise(requestAnimationFrame));
  expect(appels).toEqual([]);
  await expect(ligne).toContainText("Révoqué");
  expect(await actif()).toBe(false);

  expect(await actions(velorin, "AJOUT_COLLABORATEUR")).toBe(1);
  expect(await actions(velorin, "INVITATION_VALIDEE")).toBe(1);
  expect(await actions(velorin, "REVOCATION_COLLAB")).toBe(2);
  expect(await actions(velorin, "REACTIVATION_COLLAB")).toBe(1);
});

// Wholly inside the window and not under the sticky header.
async function enVue(page: Page, element: Locator) {
  await expect(element).toBeInViewport({ ratio: 1 });
  const boite = (await element.boundingBox())!;
  const entete = (await page.locator(".entete").boundingBox())!;
  expect(boite.y).toBeGreaterThanOrEqual(entete.y + entete.height - 1);
}

const enBas = (page: Page) => page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));

for (const taille of [
  { width: 1200, height: 800 },
  { width: 360, height: 640 },
]) {
  testAvecProfil.describe(`à ${taille.width} × ${taille.height}`, () => {
    testAvecProfil.use({ viewport: taille });

    testAvecProfil(
      "les messages des boutons du bas des paramètres apparaissent dans la fenêtre",
      async ({ page, velorin, profil }) => {
        await ouvrirHote(page, velorin);
        await ouvrirParametres(page);
        await enBas(page);
        await page.getByRole("button", { name: "Générer des exemples" }).click();
        await expect(page.getByText("15 exemples créés.")).toBeVisible();
        await enVue(page, page.getByText("15 exemples créés."));

        await enBas(page);
        await page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" }).click();
        await page.getByPlaceholder("6 caractères minimum").fill("phrase secrète");
        await page.getByRole("button", { name: "Chiffrer et enregistrer" }).click();
        const sauvegarde = page.getByText(/^Sauvegarde chiffrée AES-256-GCM créée\./);
        await expect(sauvegarde).toBeVisible();
        await enVue(page, sauvegarde);

        const dossier = join(profil, "Documents", "TAVRIX Velorin Pro");
        const [nom] = readdirSync(dossier);
        await enBas(page);
        await page.locator('input[accept="application/json,.json"]').setInputFiles({
          name: nom!,
          mimeType: "application/json",
          buffer: readFileSync(join(dossier, nom!)),
        });
        await page.getByPlaceholder("6 caractères minimum").fill("phrase secrète");
        await page.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
        const restauree = page.getByText(/^Sauvegarde restaurée : /);
        await expect(restauree).toBeVisible();
        await enVue(page, restauree);
      },
    );

    testAvecProfil(
      "le message de « Révoquer » en bas de l'équipe apparaît dans la fenêtre",
      async ({ page, velorin }) => {
        await ouvrirHote(page, velorin);
        for (const identifiant of ["awa", "binta", "chloe", "dede"])
          await velorin.commande("creer_collaborateur", {
            nom_complet: identifiant,
            identifiant,
            mot_de_passe: "initial1",
            pin: "111111",
            role: "operateur",
            telephone_whatsapp: "",
          });
        await ouvrirEquipe(page);
        const ligne = page.getByRole("table", { name: "Comptes de l'équipe" }).getByRole("row", { name: /dede/ });
        await enBas(page);
        await ligne.getByRole("button", { name: "Révoquer" }).click();
        const message = page.getByTestId("message-equipe");
        await expect(message).toHaveText("Accès de dede révoqué immédiatement.");
        await enVue(page, message);
      },
    );
  });
}

test("une invitation demandée partage arrêté propose d'abord le partage ; refusée, rien n'est créé", async ({
  page,
  velorin,
}) => {
  await ouvrirHote(page, velorin);
  await velorin.commande("creer_collaborateur", {
    nom_complet: "Awa Diallo",
    identifiant: "awa",
    mot_de_passe: "initial1",
    pin: "111111",
    role: "operateur",
    telephone_whatsapp: "",
  });
  await ouvrirEquipe(page);
  const ligne = page.getByRole("table", { name: "Comptes de l'équipe" }).getByRole("row", { name: /awa/ });
  const offre = page.getByRole("dialog", { name: "Partage Wi-Fi local arrêté" });

  await ligne.getByRole("button", { name: "Inviter (15 min)" }).click();
  await offre.getByRole("button", { name: "Annuler" }).click();
  await expect(page.getByTestId("message-equipe")).toHaveText(
    "Invitation non créée : activez le partage Wi-Fi local pour que les téléphones puissent rejoindre l'équipe.",
  );
  await expect(page.getByTestId("invitation-affichee")).toHaveCount(0);
  expect((await velorin.commande("lire_invitations")).resultat).toEqual([]);

  await ligne.getByRole("button", { name: "Inviter (15 min)" }).click();
  await offre.getByRole("button", { name: "Activer le partage et inviter" }).click();
  await expect(page.getByTestId("message-equipe")).toHaveText(/^Nouvelle invitation 15 minutes générée pour Awa/);
  const { url_base } = (await velorin.commande("etat_serveur_wifi")).resultat as { url_base: string };
  const code = (await page.getByTestId("code-invitation").textContent()) ?? "";
  await expect(page.getByText(`Lien exact : ${url_base}/rejoindre-equipe?invite=${code}`)).toBeVisible();
  await expect(page.getByTestId("etat-wifi")).toHaveText(`Actif · ${url_base}`);

  // Stopped again, the shown link would lead nowhere: it goes.
  await page.getByRole("button", { name: "Arrêter le partage Wi-Fi" }).click();
  await expect(page.getByTestId("invitation-affichee")).toHaveCount(0);
});
