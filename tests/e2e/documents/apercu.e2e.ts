import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { texteSiPresent } from "../support/fichiers";
import { pageMontree } from "./page-dessinee";
import { BUREAU, creerFiches, dossierDocuments, expect, message, ouvrirModule, ouvrirPage, test } from "./outils";

// Document tools of the module screens in Chromium against the real binary: the A4 viewer, the
// print page, orientations, WhatsApp, and the PDF files the core writes.

const chantiers = (n: number) =>
  Array.from({ length: n }, (_, i) => ({
    numero_chantier: `CHA-2026-${String(i + 1).padStart(4, "0")}`,
    date_debut: "02/12/2026",
    nom_client: `Client ${i + 1}`,
    quantite: 1,
    prix_unitaire: 1000 * (i + 1),
  }));

const visualiseur = (page: Page) => page.getByTestId("visualiseur-a4-interne");

// pdf.js out of reach: the viewer draws its own sheet, as it does wherever pdf.js fails.
const sansPdfjs = (page: Page) => page.route(/\/assets\/pdf[.-]/, (route) => route.abort());

test.describe("visualiseur A4", () => {
  test("feuille dessinée : 16 lignes par page en portrait, 10 en paysage, totaux et signature à la fin, zoom", async ({
    page,
    velorin,
  }) => {
    await creerFiches(velorin, "chantiers_devis", chantiers(17));
    await sansPdfjs(page);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByTestId("orientation-liste-portrait").click();
    await expect(page.getByTestId("orientation-liste-portrait")).toHaveAttribute("aria-checked", "true");
    await page.getByTestId("apercu-module1").click();

    const v = visualiseur(page);
    await expect(v).toHaveAttribute(
      "aria-label",
      "Visualiseur PDF A4 : État — Devis chantiers, factures installations et encaissements",
    );
    await expect(page.getByTestId("apercu-feuille-a4")).toHaveAttribute("data-orientation", "portrait");
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
    await expect(v).toHaveAttribute("data-source", "a4-proportionnel");
    await expect(v.locator("tbody tr")).toHaveCount(16);
    await expect(v.getByText("TOTAL (17)")).toHaveCount(0);
    await expect(v.getByText("Signature et cachet")).toHaveCount(0);
    await expect(page.getByTestId("doc-page-prec")).toBeDisabled();
    await expect(v.getByText("A4 Portrait · Page 1 / 2")).toBeVisible();

    await page.getByTestId("doc-page-suiv").click();
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 2 / 2");
    await expect(v.locator("tbody tr")).toHaveCount(2);
    await expect(v.locator(".doc-a4-totaux")).toContainText("TOTAL (17)");
    await expect(v.locator(".doc-a4-totaux")).toContainText("153 000 FCFA");
    await expect(v.getByText("Signature et cachet")).toBeVisible();
    await expect(page.getByTestId("doc-page-suiv")).toBeDisabled();

    await expect(page.getByTestId("doc-zoom-pct")).toHaveText("100 %");
    await page.getByTestId("doc-zoom-plus").click();
    await expect(page.getByTestId("doc-zoom-pct")).toHaveText("112 %");
    for (let i = 0; i < 12; i++) await page.getByTestId("doc-zoom-moins").click();
    await expect(page.getByTestId("doc-zoom-pct")).toHaveText("20 %");

    await page.getByTestId("orientation-apercu-landscape").click();
    await expect(page.getByTestId("apercu-feuille-a4")).toHaveAttribute("data-orientation", "landscape");
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
    await expect(v.locator("tbody tr")).toHaveCount(10);
    await expect(page.getByTestId("doc-zoom-pct")).toHaveText("100 %");
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("tavrix-doc-orientation-v1")!))).toMatchObject({
      liste: "landscape",
      derniere: "landscape",
    });

    await page.keyboard.press("Escape");
    await expect(v).toHaveCount(0);
    await expect(page.getByTestId("orientation-liste-landscape")).toHaveAttribute("aria-checked", "true");
  });

  test("un état de 60 chantiers : la page 3 demandée est la page 3 dessinée, et le fichier a ces pages", async ({
    page,
    velorin,
    profil,
  }) => {
    await creerFiches(velorin, "chantiers_devis", chantiers(60));
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByTestId("orientation-liste-landscape").click();
    await page.getByTestId("apercu-module1").click();
    const v = visualiseur(page);
    await expect(v).toHaveAttribute("data-source", "native-pdfrenderer", { timeout: 30_000 });
    const indicateur = await page.getByTestId("doc-page-ind").textContent();
    const total = Number(/^Page 1 \/ (\d+)$/.exec(indicateur ?? "")![1]);
    expect(total).toBeGreaterThanOrEqual(3);

    await page.getByTestId("apercu-telecharger-pdf").click();
    await expect(message(page)).toContainText("(Paysage (A4 horizontal))");
    const [nom] = readdirSync(dossierDocuments(profil));
    expect(nom).toMatch(/^module1-landscape-\d+\.pdf$/);
    const fichier = join(dossierDocuments(profil), nom);
    execFileSync("qpdf", ["--check", fichier]);
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [fichier]).toString())![1]);
    expect(pages).toBe(total);
    const texte = execFileSync("pdftotext", ["-layout", fichier, "-"]).toString();
    expect(texte).toContain("ÉTAT — DEVIS CHANTIERS, FACTURES INSTALLATIONS ET ENCAISSEMENTS");
    expect(texte.split("TOTAL (60)")).toHaveLength(2);
    expect(texte).toContain(`A4 Paysage · Page ${total} sur ${total}`);

    // The whole page on screen, so the screenshot holds all of it.
    await page.getByTestId("doc-zoom-page").click();
    const feuille = page.getByTestId("apercu-feuille-a4");
    await expect.poll(async () => (await pageMontree(page, feuille, fichier)).numero).toBe(1);
    await page.getByTestId("doc-page-suiv").click();
    await page.getByTestId("doc-page-suiv").click();
    await expect(page.getByTestId("doc-page-ind")).toHaveText(`Page 3 / ${total}`);
    await expect(v.getByTestId("apercu-page-pdf-native")).toHaveAccessibleName(
      `Page PDF 3 sur ${total} — État — Devis chantiers, factures installations et encaissements`,
    );
    await expect.poll(async () => (await pageMontree(page, feuille, fichier)).numero).toBe(3);
    // Clearly page 3, not merely the least unlike of pages that all differ from what is shown.
    const montree = await pageMontree(page, feuille, fichier);
    expect(montree.distance * 1.6).toBeLessThan(montree.suivante);
    await page.getByTestId("doc-page-prec").click();
    await expect.poll(async () => (await pageMontree(page, feuille, fichier)).numero).toBe(2);
  });
});

test.describe("outils de la fiche", () => {
  test("Imprimer écrit la page A4 dans un cadre caché, retiré ensuite", async ({ page, velorin }) => {
    await creerFiches(velorin, "chantiers_devis", chantiers(1));
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByTestId("imprimer-module1").click();
    await expect(message(page)).toHaveText("Aperçu d'impression A4 envoyé vers l'imprimante. (Portrait (A4 vertical))");
    const cadre = page.frameLocator("iframe[aria-hidden=true]");
    await expect(cadre.locator("h1")).toHaveText("Chantier électrique");
    await expect(cadre.locator("tbody tr")).toHaveCount(14);
    await expect(cadre.locator(".droite")).toContainText("Réf. : CHA-2026-0001");
    await expect(cadre.locator(".pied")).toHaveText("A4 Portrait · Page 1 / 1");
    await expect(page.locator("iframe[aria-hidden=true]")).toHaveCount(0, { timeout: 5_000 });
  });

  test("WhatsApp ouvre le lien wa.me du numéro d'assistance avec le récapitulatif", async ({
    page,
    velorin,
    profil,
  }) => {
    await creerFiches(velorin, "chantiers_devis", chantiers(1));
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByRole("button", { name: "WhatsApp" }).click();
    await expect(message(page)).toHaveText("WhatsApp ouvert avec le récapitulatif de la fiche.");
    await expect
      .poll(() => texteSiPresent(join(profil, "ouverts.txt")), { timeout: 5_000 })
      .toContain("https://wa.me/");
    const lien = new URL(readFileSync(join(profil, "ouverts.txt"), "utf8").trim());
    expect(lien.pathname).toMatch(/^\/\d+$/);
    expect(lien.searchParams.get("text")).toBe(
      [
        "*Mon Entreprise — Chantier électrique*",
        "- N° devis / chantier : CHA-2026-0001",
        "- Date début chantier : 02/12/2026",
        "- Client / Propriétaire : Client 1",
        "- Nb tranches / lots : 1",
        "- Montant forfait / lot : 1 000 FCFA",
        "- Total devis / facture : 1 000 FCFA",
        "- Solde à percevoir : 1 000 FCFA",
      ].join("\n"),
    );
  });

  test("un récapitulatif trop long pour un lien est abrégé, s'ouvre quand même et l'écran le dit", async ({
    page,
    velorin,
    profil,
  }) => {
    // 200,000 characters, each "é" six in a link: far over what Linux passes to a program.
    await creerFiches(velorin, "chantiers_devis", [{ ...chantiers(1)[0], observations: "é".repeat(200_000) }]);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByRole("button", { name: "WhatsApp" }).click();
    await expect(message(page)).toHaveText(
      "WhatsApp ouvert avec le récapitulatif de la fiche, abrégé : il dépassait la longueur d'un lien.",
    );
    await expect.poll(() => existsSync(join(profil, "ouverts.txt")), { timeout: 5_000 }).toBe(true);
    const lien = readFileSync(join(profil, "ouverts.txt"), "utf8").trim();
    expect(lien.length).toBeLessThanOrEqual(64 * 1024);
    const texte = new URL(lien).searchParams.get("text")!;
    expect(texte.startsWith("*Mon Entreprise — Chantier électrique*\n- N° devis / chantier : CHA-2026-0001")).toBe(
      true,
    );
    expect(texte.endsWith("é\n… (message abrégé)")).toBe(true);
  });

  test("sur téléphone : la feuille d'actions ouvre l'aperçu, la fiche dit « PDF interne »", async ({
    page,
    velorin,
  }) => {
    await creerFiches(velorin, "chantiers_devis", chantiers(1));
    await sansPdfjs(page);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.setViewportSize({ width: 390, height: 844 });
    await page.getByRole("button", { name: "Actions", exact: true }).first().click();
    await page.getByTestId("action-pdf-ligne-module1").click();
    const v = visualiseur(page);
    await expect(v).toHaveAttribute("aria-label", "Visualiseur PDF A4 : Chantier électrique");
    await expect(v.locator("thead th")).toHaveText(["Rubrique", "Information enregistrée"]);
    await page.getByTestId("fermer-apercu").click();
    await expect(v).toHaveCount(0);
    await page.getByRole("button", { name: "Actions", exact: true }).first().click();
    await page.getByRole("button", { name: "Ouvrir la fiche détaillée" }).click();
    await page.getByTestId("pdf-module1").click();
    await expect(page.getByTestId("pdf-module1")).toHaveText("PDF interne");
    await expect(v).toBeVisible();
    await page.setViewportSize(BUREAU);
  });

  test("Exporter PDF écrit la fiche et la sélection dans Documents ; la fiche vierge suit l'orientation de la liste", async ({
    page,
    velorin,
    profil,
  }) => {
    await creerFiches(velorin, "baremes_elec", [{ code_tarif: "BAR-1", designation: "Point lumineux" }]);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module2");
    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByTestId("orientation-fiche-landscape").click();
    await page.getByTestId("pdf-module2").click();
    await expect(message(page)).toContainText("Fichier enregistré dans : ");
    await expect(message(page)).toContainText("(Paysage (A4 horizontal))");
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await page.getByTestId("orientation-liste-portrait").click();
    await page.getByTestId("fiche-vierge-module2").click();
    await expect(message(page)).toContainText("(Portrait (A4 vertical))");
    await page.getByRole("checkbox", { name: "Tout sélectionner" }).check();
    await page.getByRole("button", { name: "Exporter PDF sélection" }).click();
    await expect(message(page)).toContainText("(Portrait (A4 vertical))");
    const fichiers = readdirSync(dossierDocuments(profil)).sort();
    expect(fichiers).toContain("fiche-vierge-module2-portrait.pdf");
    expect(fichiers.filter((f) => /^module2-(landscape|portrait)-\d+\.pdf$/.test(f))).toHaveLength(2);
    const selection = fichiers.find((f) => f.startsWith("module2-portrait-"))!;
    expect(execFileSync("pdftotext", [join(dossierDocuments(profil), selection), "-"]).toString()).toContain(
      "SÉLECTION",
    );
    for (const f of fichiers) execFileSync("qpdf", ["--check", join(dossierDocuments(profil), f)]);
  });
});

test.describe("orientations", () => {
  test("la carte des paramètres change et rétablit les orientations par défaut", async ({ page, velorin }) => {
    await ouvrirPage(page, velorin);
    await page.getByRole("button", { name: "Paramètres" }).click();
    const carte = page.locator("#param-orientation");
    await expect(carte.getByRole("heading")).toHaveText("Orientation par défaut des impressions et exports PDF");
    await expect(page.getByTestId("param-orientation-liste-selecteur")).toContainText("(Recommandé : Paysage)");
    await expect(page.getByTestId("param-orientation-fiche-portrait")).toHaveAttribute("aria-checked", "true");
    await page.getByTestId("param-orientation-fiche-landscape").click();
    await page.getByTestId("param-orientation-liste-portrait").click();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("tavrix-doc-orientation-v1")!))).toEqual({
      fiche: "landscape",
      liste: "portrait",
      vierge: "landscape",
      contrat: "portrait",
      derniere: "portrait",
    });
    await ouvrirModule(page, "module1");
    await expect(page.getByTestId("orientation-liste-portrait")).toHaveAttribute("aria-checked", "true");

    await page.getByRole("button", { name: "Paramètres" }).click();
    await expect(page.getByTestId("param-orientation-fiche-landscape")).toHaveAttribute("aria-checked", "true");
    await page.getByTestId("param-orientation-reinitialiser").click();
    await expect(page.getByTestId("param-orientation-fiche-portrait")).toHaveAttribute("aria-checked", "true");
    expect(await page.evaluate(() => localStorage.getItem("tavrix-doc-orientation-v1"))).toBeNull();
  });
});
