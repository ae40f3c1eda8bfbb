import type { Locator, Page } from "@playwright/test";
import { ouvrirModule } from "./support/modules";
import { expect, test } from "./support/velorin";

// Every dialog by keyboard alone, in Chromium against the real binary: it takes the focus, Tab
// and Shift+Tab never leave it for the page behind, Escape closes it unless the choice must be
// said, and the focus goes back to the button that opened it.

test.use({ viewport: { width: 1200, height: 800 } });

const ecran = (page: Page) => page.locator(".ecran-module");
const dedans = (dialogue: Locator) => dialogue.evaluate((d) => d.contains(document.activeElement));

// More presses each way than the dialog has controls, so each way goes round at least once.
async function tabulerSansSortir(page: Page, dialogue: Locator) {
  expect(await dedans(dialogue), "le dialogue prend le focus").toBe(true);
  const controles = await dialogue.locator("button, input, select, textarea, a[href]").count();
  for (const touche of ["Tab", "Shift+Tab"])
    for (let i = 0; i < controles + 2; i++) {
      await page.keyboard.press(touche);
      expect(await dedans(dialogue), `${touche} n° ${i + 1}`).toBe(true);
    }
}

interface Cas {
  nom: string;
  // Opens the dialog from its button, and returns that button.
  ouvrir: (page: Page) => Promise<Locator>;
  dialogue: (page: Page) => Locator;
  // Escape leaves it open: closed by this button instead.
  choixExplicite?: string;
}

const nouveauChantier = async (page: Page) => {
  await ouvrirModule(page, "module1");
  await page.getByRole("button", { name: "Nouveau" }).click();
};

const CAS: Cas[] = [
  {
    nom: "suppression",
    ouvrir: async (page) => {
      await ouvrirModule(page, "module1");
      await ecran(page).locator("tbody input[type=checkbox]").first().check();
      const bouton = page.getByRole("button", { name: "Supprimer (1)" });
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog", { name: "Confirmer la suppression" }),
  },
  {
    nom: "formulaire non enregistré, quitté par son bouton",
    ouvrir: async (page) => {
      await nouveauChantier(page);
      await page.locator("#champ-nom_client").fill("Cabinet Horizon");
      const bouton = page.getByRole("button", { name: "Retour à la liste" });
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog", { name: "Modifications non enregistrées" }),
    choixExplicite: "Continuer la saisie",
  },
  {
    nom: "formulaire non enregistré, quitté par le menu",
    ouvrir: async (page) => {
      await nouveauChantier(page);
      await page.locator("#champ-nom_client").fill("Cabinet Horizon");
      const bouton = page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", {
        name: "Accueil",
      });
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("alertdialog", { name: "Modifications non enregistrées" }),
    choixExplicite: "Continuer la saisie",
  },
  {
    nom: "calendrier",
    ouvrir: async (page) => {
      await nouveauChantier(page);
      const bouton = page
        .locator("[data-cle=date_debut]")
        .getByTitle("Choisir dans le calendrier (sélection directe année / décennie)");
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog", { name: "Calendrier" }),
  },
  {
    nom: "visualiseur A4",
    ouvrir: async (page) => {
      await ouvrirModule(page, "module1");
      const bouton = page.getByTestId("apercu-module1");
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByTestId("visualiseur-a4-interne"),
  },
  {
    nom: "feuille d'actions d'une ligne sur téléphone",
    ouvrir: async (page) => {
      await ouvrirModule(page, "module1");
      await page.setViewportSize({ width: 360, height: 640 });
      const bouton = ecran(page).locator("tbody tr").first().getByRole("button", { name: "Actions" });
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog").filter({ hasText: "Ouvrir la fiche détaillée" }),
  },
  {
    nom: "sauvegarde chiffrée",
    ouvrir: async (page) => {
      await page.getByRole("button", { name: "Paramètres" }).click();
      const bouton = page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" });
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" }),
  },
  {
    nom: "certificat de formation",
    ouvrir: async (page) => {
      await page
        .getByRole("navigation", { name: "Navigation principale" })
        .getByRole("button", { name: "Formation" })
        .click();
      await page.getByTestId("evaluer-module1").click();
      const quiz = page.getByTestId("quiz-formation");
      // The right option of each question, by position.
      for (const [i, bonne] of [0, 1, 1, 0, 1].entries())
        await quiz.locator("fieldset").nth(i).getByRole("radio").nth(bonne).check();
      await page.getByTestId("soumettre-quiz-formation").click();
      const bouton = page.getByTestId("certificat-module1");
      await bouton.click();
      return bouton;
    },
    dialogue: (page) => page.getByRole("dialog", { name: "Titre officiel TAVRIX" }),
  },
];

for (const cas of CAS)
  test(`dialogue ${cas.nom} : le focus y entre, y reste et revient au bouton`, async ({ page, velorin }) => {
    await velorin.initialiser();
    await velorin.commande("generer_exemples");
    await page.goto(velorin.adresse);
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();

    const bouton = await cas.ouvrir(page);
    const dialogue = cas.dialogue(page);
    await expect(dialogue).toBeVisible();
    await tabulerSansSortir(page, dialogue);

    await page.keyboard.press("Escape");
    if (cas.choixExplicite) {
      await expect(dialogue).toBeVisible();
      await dialogue.getByRole("button", { name: cas.choixExplicite }).click();
    }
    await expect(dialogue).toHaveCount(0);
    await expect(bouton).toBeFocused();
  });

test("les en-têtes triables s'atteignent par Tab et disent leur ordre", async ({ page, velorin }) => {
  await velorin.initialiser();
  await velorin.commande("generer_exemples");
  await page.goto(velorin.adresse);
  await ouvrirModule(page, "module1");
  const entetes = ecran(page).locator("thead th[aria-sort]");
  await expect(entetes).toHaveCount((await ecran(page).locator("thead th").count()) - 2);
  const client = entetes.filter({ hasText: "Client / Propriétaire" });
  await expect(client).toHaveAttribute("aria-sort", "none");

  await client.getByRole("button").focus();
  await page.keyboard.press("Enter");
  await expect(client).toHaveAttribute("aria-sort", "ascending");
  await page.keyboard.press("Enter");
  await expect(client).toHaveAttribute("aria-sort", "descending");
  await expect(ecran(page).locator("thead th[aria-sort=ascending], thead th[aria-sort=descending]")).toHaveCount(1);

  // Tab goes from the header of one column to the next.
  await page.keyboard.press("Shift+Tab");
  await expect(page.locator(":focus")).toHaveText(/Date/);
});

test("Échap ferme le menu principal et laisse l'écran où il était", async ({ page, velorin }) => {
  // Where the side bar gives way to the menu: a phone's width, a keyboard attached.
  await page.setViewportSize({ width: 360, height: 640 });
  await velorin.initialiser();
  await page.goto(velorin.adresse);
  await expect(page.getByRole("heading", { name: /^Tableau de bord — / })).toBeVisible();
  await page.getByRole("button", { name: "Menu principal" }).click();
  const menu = page.getByRole("navigation", { name: "Menu principal" });
  await expect(menu).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(menu).toHaveCount(0);
  await expect(page.getByRole("heading", { name: /^Tableau de bord — / })).toBeVisible();
});
