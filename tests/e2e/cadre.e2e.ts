import { mkdirSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { resolve } from "node:path";
import type { Page } from "@playwright/test";
import { dossierDonnees, expect, test, Velorin } from "./support/velorin";

// The application frame driven in Debian's Chromium against the real binary: first launch,
// lock screen, navigation and its single Back, themes, dashboard and settings.

const CAPTURES = resolve(__dirname, "../../docs/captures");
const BUREAU = { viewport: { width: 1280, height: 800 } };
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

async function capturer(page: Page, nom: string) {
  mkdirSync(CAPTURES, { recursive: true });
  await page.screenshot({ path: resolve(CAPTURES, `${nom}.png`) });
}

async function initialiser(page: Page, velorin: Velorin, identifiant = "Patron") {
  await page.goto(velorin.adresse);
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  await page.getByLabel("Identifiant du Propriétaire *").fill(identifiant);
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("123456");
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
}

async function deverrouiller(page: Page, identifiant: string, pin: string) {
  await page.getByLabel("Compte *").fill(identifiant);
  await page.getByLabel("Code PIN (6 chiffres) *").fill(pin);
  await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
}

function portLibre(): Promise<number> {
  return new Promise((ok) => {
    const serveur = createServer().listen(0, "127.0.0.1", () => {
      const { port } = serveur.address() as { port: number };
      serveur.close(() => ok(port));
    });
  });
}

test.describe("sur un bureau (1280 × 800)", () => {
  test.use(BUREAU);

  test("premier lancement, rechargement, redémarrage et écran de verrouillage", async ({ page, velorin }) => {
    await page.goto(velorin.adresse);
    await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
    const pin = page.getByLabel("Code PIN personnel (6 chiffres) *");
    await pin.pressSequentially("12a3");
    await expect(pin).toHaveValue("123");
    await capturer(page, "premier-lancement");
    await pin.fill("");
    await page.getByLabel("Identifiant du Propriétaire *").fill("Patron");
    await pin.fill("123456");
    await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
    await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
    await expect(page.locator(".ligne-session")).toContainText("Session : Patron (Propriétaire)");
    expect(await page.evaluate(() => localStorage.getItem("tavrix-assistant-draft-v1"))).toBeNull();

    await page.reload();
    await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();

    await velorin.redemarrer();
    await page.goto(velorin.adresse);
    await expect(
      page.getByText("Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales."),
    ).toBeVisible();
    await expect(page.getByLabel("Compte *")).toHaveValue("Patron");
    await page.getByLabel("Code PIN (6 chiffres) *").fill("12345");
    await expect(page.getByText("5 / 6 chiffres saisis")).toBeVisible();
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await expect(page.getByText("Saisissez votre code PIN personnel à 6 chiffres.")).toBeVisible();
    await capturer(page, "verrouillage");

    await deverrouiller(page, "patron", "654321");
    await expect(page.getByText("Code PIN incorrect. Veuillez réessayer.")).toBeVisible();
    await expect(page.getByLabel("Code PIN (6 chiffres) *")).toHaveValue("");
    await expect(page.getByLabel("Compte *")).toHaveValue("patron");

    await deverrouiller(page, "patron", "123456");
    await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
    const comptes = await velorin.commande("lire_comptes");
    expect((comptes.resultat as { identifiant: string }[]).map((c) => c.identifiant)).toEqual(["Patron"]);
  });

  test("premier lancement : brouillon sans PIN, contrôles et seconde étape", async ({ page, velorin }) => {
    await page.goto(velorin.adresse);
    const identifiant = page.getByLabel("Identifiant du Propriétaire *");
    const pin = page.getByLabel("Code PIN personnel (6 chiffres) *");
    await identifiant.fill("  ");
    await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
    await expect(page.getByText("L'identifiant Propriétaire est obligatoire.")).toBeVisible();
    await identifiant.fill("Chef");
    await pin.fill("12345");
    await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
    await expect(page.getByText("Le code PIN doit comporter exactement 6 chiffres.")).toBeVisible();
    await page.getByLabel("Pays et devise (CFA / RDC hors ligne) *").selectOption("SN");
    await page.getByRole("button", { name: "Configurer ma structure" }).click();
    await expect(page.getByLabel("Ville de signature")).toHaveValue("Brazzaville");
    await expect(page.getByLabel("Fonction du signataire")).toHaveValue("Le Directeur");
    await page.getByLabel("Nom de votre structure").fill("Élec Plus Dakar");

    await page.reload();
    await expect(page.getByLabel("Nom de votre structure")).toHaveValue("Élec Plus Dakar");
    const brouillon = await page.evaluate(() => localStorage.getItem("tavrix-assistant-draft-v1"));
    expect(brouillon).not.toContain("12345");
    expect(JSON.parse(brouillon!)).toMatchObject({ etape: 2, identifiant: "Chef", paysCode: "SN" });
    await page.getByRole("button", { name: "Précédent" }).click();
    await expect(identifiant).toHaveValue("Chef");
    await expect(pin).toHaveValue("");
    await pin.fill("112233");
    await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
    await expect(page.getByRole("heading", { name: "Tableau de bord — Élec Plus Dakar" })).toBeVisible();
    await expect(page.locator(".ligne-session")).toContainText("Sénégal · FCFA · Session : Chef (Propriétaire)");
  });

  test("aide interactive : prise en main, onglet d'un module et son bouton", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await page.getByRole("button", { name: "Guide interactif" }).click();
    await expect(page.getByRole("heading", { name: "Aide interactive hors ligne — TAVRIX Velorin Pro" })).toBeVisible();
    await expect(page.getByText("Travail 100 % hors ligne et données locales")).toBeVisible();
    await page.getByRole("tab", { name: "Caisse & Résultat" }).click();
    await expect(page.getByText("Objet géré : Opération caisse · Document associé :")).toBeVisible();
    await page.getByRole("button", { name: "Ouvrir Caisse chantiers, achats câbles, aides et bénéfice" }).click();
    await expect(page.locator("main h1").first()).toHaveText("Caisse chantiers, achats câbles, aides et bénéfice");
  });

  test("historique : Retour revient pas à pas, puis le tableau de bord le vide", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    const barre = page.getByRole("navigation", { name: "Navigation principale" });
    const titre = page.locator("main h1").first();
    await barre.getByRole("button", { name: "Devis chantiers" }).click();
    await expect(titre).toHaveText("Devis chantiers, factures installations et encaissements");
    await page.getByRole("button", { name: "Paramètres" }).click();
    await expect(page.getByText("Identité de votre entreprise et documents A4")).toBeVisible();
    await barre.getByRole("button", { name: "Barèmes tarifs" }).click();
    await expect(titre).toHaveText("Barèmes tarifs points lumineux, prises et tableaux");

    await page.goBack();
    await expect(page.getByText("Identité de votre entreprise et documents A4")).toBeVisible();
    await page.goBack();
    await expect(titre).toHaveText("Devis chantiers, factures installations et encaissements");
    await page.goBack();
    await expect(titre).toHaveText("Tableau de bord — Mon Entreprise");
    await page.goBack();
    await expect(titre).toHaveText("Tableau de bord — Mon Entreprise");

    // The dashboard forgets the way there: Back from it then does nothing.
    await barre.getByRole("button", { name: "Aide", exact: true }).click();
    await barre.getByRole("button", { name: "Stocks câbles" }).click();
    await barre.getByRole("button", { name: "Accueil" }).click();
    await page.goBack();
    await expect(titre).toHaveText("Tableau de bord — Mon Entreprise");

    // On a tablet-wide window the header carries the same Back.
    await page.setViewportSize({ width: 800, height: 800 });
    await expect(page.getByRole("banner").getByRole("button", { name: "Retour" })).toHaveCount(0);
    await barre.getByRole("button", { name: "Aide", exact: true }).click();
    await page.getByRole("banner").getByRole("button", { name: "Retour" }).click();
    await expect(titre).toHaveText("Tableau de bord — Mon Entreprise");
    await page.setViewportSize({ width: 1280, height: 800 });

    await page.getByRole("button", { name: "Masquer menu" }).click();
    await expect(barre).toHaveCount(0);
    await page.getByRole("button", { name: "Afficher menu" }).click();
    await expect(barre).toBeVisible();
  });

  test("un opérateur n'atteint le journal par aucun chemin", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    const cree = await velorin.commande("creer_collaborateur", {
      nom_complet: "Marie Okemba",
      identifiant: "marie",
      mot_de_passe: "secret1",
      pin: "246810",
      role: "operateur",
      telephone_whatsapp: "+242 ",
    });
    expect(cree.ok).toBe(true);
    await page.getByRole("button", { name: "Verrouiller la session" }).click();
    await expect(page.getByText("Session verrouillée manuellement.")).toBeVisible();
    await page.getByRole("combobox", { name: "Compte *" }).selectOption("marie");
    await page.getByLabel("Code PIN (6 chiffres) *").fill("246810");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await expect(page.locator(".ligne-session")).toContainText("Marie Okemba (Opérateur)");

    const barre = page.getByRole("navigation", { name: "Navigation principale" });
    await expect(barre.getByRole("button", { name: "Audit" })).toHaveCount(0);
    await expect(barre.getByRole("button", { name: "Équipe" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Paramètres" })).toHaveCount(0);
    await page.setViewportSize({ width: 800, height: 800 });
    await page.getByRole("button", { name: "Menu principal" }).click();
    const menu = page.getByRole("navigation", { name: "Menu principal" });
    await expect(menu.getByRole("button", { name: "Aide interactive" })).toBeVisible();
    await expect(menu.getByRole("button", { name: "Journal SHA-256" })).toHaveCount(0);
    // Back closes an open menu before anything else.
    await page.goBack();
    await expect(menu).toHaveCount(0);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.getByRole("button", { name: "Plus" }).click();
    const plus = page.getByRole("navigation", { name: "Menu Plus" });
    await expect(plus.getByRole("button", { name: "Aide", exact: true })).toBeVisible();
    await expect(plus.getByRole("button", { name: "Audit SHA-256" })).toHaveCount(0);
    await expect(page.getByText("Journal d'audit chaîné (SHA-256)")).toHaveCount(0);
    expect((await velorin.commande("lire_journal")).ok).toBe(false);
  });

  test("le verrou propose le dernier compte, PIN prêt ; le tableau de bord attend l'entreprise enregistrée", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    expect(
      (await velorin.commande("enregistrer_parametres", { structure: { nomOrganisme: "Électricité Mpika" } })).ok,
    ).toBe(true);
    const cree = await velorin.commande("creer_collaborateur", {
      nom_complet: "Marie Okemba",
      identifiant: "marie",
      mot_de_passe: "secret1",
      pin: "246810",
      role: "operateur",
      telephone_whatsapp: "",
    });
    expect(cree.ok).toBe(true);
    for (const [identifiant, pin] of [
      ["marie", "246810"],
      ["Patron", "123456"],
    ]) {
      await page.getByRole("button", { name: "Verrouiller la session" }).click();
      await expect(page.getByRole("combobox", { name: "Compte *" })).toBeVisible();
      await page.getByRole("combobox", { name: "Compte *" }).selectOption(identifiant);
      await page.getByLabel("Code PIN (6 chiffres) *").fill(pin);
      await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
      await expect(page.locator(".ligne-session")).toContainText(
        `(${identifiant === "marie" ? "Opérateur" : "Propriétaire"})`,
      );
    }
    await page.getByRole("button", { name: "Verrouiller la session" }).click();
    await expect(page.getByLabel("Compte *")).toHaveValue("Patron");
    await expect(page.getByLabel("Code PIN (6 chiffres) *")).toBeFocused();
    await page.keyboard.type("123456");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await expect(page.locator(".ligne-session")).toContainText("(Propriétaire)");

    // Every title the page draws while it reloads, before the browser paints it.
    await page.addInitScript(() => {
      const vus: string[] = [];
      (window as unknown as { titresVus: string[] }).titresVus = vus;
      new MutationObserver(() => document.querySelectorAll("h1").forEach((h) => vus.push(h.textContent ?? ""))).observe(
        document,
        {
          childList: true,
          subtree: true,
          characterData: true,
        },
      );
    });
    await page.reload();
    await expect(page.getByRole("heading", { name: "Tableau de bord — Électricité Mpika" })).toBeVisible();
    const titres = await page.evaluate(() => (window as unknown as { titresVus: string[] }).titresVus);
    expect(titres.filter((t) => t.includes("Mon Entreprise"))).toEqual([]);
  });

  test("un formulaire modifié retient la navigation derrière « Modifications non enregistrées »", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    const barre = page.getByRole("navigation", { name: "Navigation principale" });
    await barre.getByRole("button", { name: "Carnet clients" }).click();
    await page.getByRole("button", { name: "Nouveau" }).click();
    const champ = page.locator("#champ-nom_complet");
    await champ.fill("Atelier Mboungou");
    await barre.getByRole("button", { name: "Caisse chantiers" }).click();
    const garde = page.getByRole("alertdialog", { name: "Modifications non enregistrées" });
    await expect(garde).toBeVisible();
    await garde.getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(garde).toHaveCount(0);
    await expect(champ).toHaveValue("Atelier Mboungou");
    await barre.getByRole("button", { name: "Caisse chantiers" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Quitter sans enregistrer" }).click();
    await expect(page.locator("main h1").first()).toHaveText("Caisse chantiers, achats câbles, aides et bénéfice");
  });

  test("verrouillage automatique après 15 minutes sans activité", async ({ page, velorin }) => {
    await page.clock.install();
    await initialiser(page, velorin);
    await page.clock.fastForward("14:50");
    await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
    // The page's lock call is held on its way to the core, as a loaded machine would hold it.
    let liberer!: () => void;
    const tenu = new Promise<void>((ok) => (liberer = ok));
    await page.route("**/api/hote/verrouiller", async (route) => {
      await tenu;
      await route.continue();
    });
    const appel = page.waitForRequest("**/api/hote/verrouiller");
    await page.clock.fastForward("00:30");
    await appel;
    const raison = page.getByText("Verrouillage automatique après 15 minutes d'inactivité.");
    expect((await velorin.commande("compter_fiches")).ok).toBe(true);
    await expect(raison).toHaveCount(0);
    liberer();
    // Shown once the core has answered: from then on it refuses the account's commands.
    await expect(raison).toBeVisible();
    expect((await velorin.commande("compter_fiches")).ok).toBe(false);
  });

  test("le propriétaire ouvre le journal et vérifie la chaîne", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await page
      .getByRole("navigation", { name: "Navigation principale" })
      .getByRole("button", { name: "Audit" })
      .click();
    await expect(page.getByRole("cell", { name: "INITIALISATION" })).toBeVisible();
    await page.getByRole("button", { name: "Vérifier l'intégrité SHA-256" }).click();
    await expect(page.getByText(/^Chaîne SHA-256 intacte \(\d+ entrées\)\.$/)).toBeVisible();
  });

  test("paramètres : pays, devise, image illisible, exemples ; captures des deux thèmes", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
    await expect(page.locator("[data-test=total]")).toHaveText("15");
    await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
    await capturer(page, "tableau-de-bord-bureau-clair");
    await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    await capturer(page, "tableau-de-bord-bureau-sombre");
    await page.getByRole("button", { name: "Changer de thème" }).click();

    await page.getByRole("button", { name: "Paramètres" }).click();
    await page.getByLabel("Pays & devise").selectOption({ label: "République démocratique du Congo (+243 — CDF)" });
    await expect(page.getByLabel("Mentions en-tête A4")).toHaveValue(
      "République démocratique du Congo\nDevise : CDF (CDF)",
    );
    await page.getByRole("button", { name: "Enregistrer l'identité" }).click();
    await expect(page.getByText("Identité et préférences documentaires enregistrées.")).toBeVisible();

    await page
      .locator("#param-visuels input[type=file]")
      .first()
      .setInputFiles({
        name: "logo.png",
        mimeType: "image/png",
        buffer: Buffer.from("pas une image"),
      });
    await expect(page.getByText("Impossible de charger ce fichier image.")).toBeVisible();
    await expect(page.getByLabel("Afficher mon logo sur les PDF")).not.toBeChecked();

    // A real picture (our own logo drawn as PNG by the page) is stored at once and switched on.
    const pixel = await page.evaluate(async () => {
      const image = new Image();
      image.src = "medias/logos/velorin.svg";
      await image.decode();
      const toile = document.createElement("canvas");
      toile.width = toile.height = 96;
      toile.getContext("2d")!.drawImage(image, 0, 0, 96, 96);
      return toile.toDataURL("image/png").split(",")[1]!;
    });
    await page
      .locator("#param-visuels input[type=file]")
      .first()
      .setInputFiles({
        name: "logo.png",
        mimeType: "image/png",
        buffer: Buffer.from(pixel, "base64"),
      });
    await expect(page.getByText("Visuel importé et activé pour vos documents A4.")).toBeVisible();
    await expect(page.getByLabel("Afficher mon logo sur les PDF")).toBeChecked();
    const stocke = await velorin.commande("lire_parametres");
    expect((stocke.resultat as { logoDataUrl?: string }).logoDataUrl).toBe(`data:image/png;base64,${pixel}`);
    await capturer(page, "parametres");

    await page.getByRole("button", { name: "Effacer les exemples" }).click();
    await expect(page.getByText("15 exemples supprimés (vos fiches réelles sont préservées).")).toBeVisible();

    await page.reload();
    await page
      .getByRole("navigation", { name: "Navigation principale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await expect(page.locator(".ligne-session")).toContainText("République démocratique du Congo · CDF");
    await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toBeVisible();
  });
});

test.describe("sur un téléphone (390 × 844, tactile)", () => {
  test.use(TELEPHONE);

  test("barre du bas, menu Plus, exemples et thème conservé après redémarrage", async ({ page }) => {
    const donnees = dossierDonnees();
    const velorin = new Velorin(donnees, {}, await portLibre());
    await velorin.demarrer();
    try {
      await initialiser(page, velorin);
      const bas = page.getByRole("navigation", { name: "Navigation mobile" });
      await expect(bas.getByRole("button")).toHaveText([
        "Chantiers & Factures",
        "Barèmes & Tarifs",
        "Stocks & Matériel",
        "Plus",
      ]);
      await expect(page.locator("html")).toHaveClass(/tavrix-apk-phone/);
      await expect(page.getByRole("button", { name: "Changer de thème" })).toHaveCount(0);
      await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).tap();
      await expect(page.locator("[data-test=total]")).toHaveText("15");
      await capturer(page, "tableau-de-bord-telephone-clair");

      // Outside the list, and while the keyboard is up, the bottom bar gives way.
      await bas.getByRole("button", { name: "Chantiers & Factures" }).tap();
      await page.getByRole("button", { name: "Nouveau" }).tap();
      await expect(bas).toHaveCount(0);
      await page.goBack();
      await expect(bas).toBeVisible();
      await page.getByRole("searchbox", { name: "Rechercher" }).tap();
      await expect(page.locator("html")).toHaveClass(/tavrix-kb-open/);
      await expect(bas).toHaveCount(0);
      await page.getByRole("heading", { name: /^Devis chantiers/ }).tap();
      await expect(bas).toBeVisible();
      await page.goBack();
      await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();

      await bas.getByRole("button", { name: "Plus" }).tap();
      const plus = page.getByRole("navigation", { name: "Menu Plus" });
      await expect(
        plus.getByRole("button", { name: "Caisse chantiers, achats câbles, aides et bénéfice" }),
      ).toBeVisible();
      await plus.getByRole("button", { name: "Mode sombre" }).tap();
      await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
      await expect(plus).toHaveCount(0);
      await capturer(page, "tableau-de-bord-telephone-sombre");

      await page.getByRole("button", { name: "Plus" }).tap();
      await page.getByRole("navigation", { name: "Menu Plus" }).getByRole("button", { name: "À propos" }).tap();
      await expect(page.getByText("Version publique 1.0.1")).toBeVisible();
      await page.locator(".barre-contexte").getByRole("button", { name: "Retour" }).tap();
      await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();

      await velorin.redemarrer();
      await page.goto(velorin.adresse);
      await expect(page.getByRole("button", { name: "Déverrouiller l'application" })).toBeVisible();
      await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
      await deverrouiller(page, "patron", "123456");
      await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    } finally {
      await velorin.arreter();
      rmSync(donnees, { recursive: true, force: true });
    }
  });
});
