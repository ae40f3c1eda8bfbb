import { execFileSync } from "node:child_process";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { MODULES } from "../../frontend/src/catalogue/catalogue";
import { textesIlisibles } from "./support/contraste";
import { ouvrirModule } from "./support/modules";
import { expect, testAvecProfil, type Velorin } from "./support/velorin";

// The training course on the real binary: quiz marks kept in its store, certificates and the
// diploma written by its PDF writer into the profile's documents folder, and training mode held
// by the process apart from the real data.

const BUREAU = { width: 1200, height: 800 };
const APPRENANT = "Awa Nkounkou Mabiala";
// Position of the right option of each question; the third option is never the right one.
const BONNES = [0, 1, 1, 0, 1];

const test = testAvecProfil;

async function demarrer(page: Page, velorin: Velorin) {
  const r = await velorin.commande("initialiser_appareil", {
    identifiant: "Patron",
    pin: "123456",
    signataireNom: APPRENANT,
  });
  expect(r.ok, r.erreur).toBe(true);
  await page.setViewportSize(BUREAU);
  await page.goto(velorin.adresse);
  await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
}

async function ouvrirFormation(page: Page) {
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Formation" })
    .click();
  await expect(page.getByTestId("ecran-formation")).toBeVisible();
}

async function evaluer(page: Page, moduleId: string, justes: number) {
  await page.getByTestId(`evaluer-${moduleId}`).click();
  const quiz = page.getByTestId("quiz-formation");
  for (const [i, bonne] of BONNES.entries())
    await quiz
      .locator("fieldset")
      .nth(i)
      .getByRole("radio")
      .nth(i < justes ? bonne : 2)
      .check();
  await page.getByTestId("soumettre-quiz-formation").click();
  await expect(quiz).toHaveCount(0);
}

const message = (page: Page) => page.getByTestId("message-formation").locator("span");
const carte = (page: Page, moduleId: string) => page.getByTestId(`carte-${moduleId}`);

function texteDuPdf(chemin: string): string {
  return execFileSync("pdftotext", ["-enc", "UTF-8", chemin, "-"]).toString("utf8");
}

function dateDuJour(): string {
  const d = new Date();
  return `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;
}

async function resultats(velorin: Velorin) {
  return ((await velorin.commande("lire_formation")).resultat as { resultats: Record<string, unknown>[] }).resultats;
}

test("évaluations notées sur 20, certificat puis diplôme en PDF", async ({ page, velorin, profil }) => {
  await demarrer(page, velorin);
  await ouvrirFormation(page);
  const [premier, ...autres] = MODULES;
  await expect(page.getByText(`Apprenant : ${APPRENANT} · Progression : 0 module(s) réussi(s) sur 5`)).toBeVisible();
  await expect(carte(page, premier!.id)).toContainText("À commencer");
  await expect(carte(page, premier!.id)).toContainText("Note : À évaluer");

  await page.getByTestId(`evaluer-${premier!.id}`).click();
  await expect(
    page.getByRole("heading", { name: `Évaluation vérifiée — ${premier!.nom} (notée sur 20)` }),
  ).toBeVisible();
  await page.getByTestId("soumettre-quiz-formation").click();
  await expect(message(page)).toHaveText("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
  await expect(page.getByTestId("quiz-formation")).toBeVisible();
  await page.getByRole("button", { name: "Annuler" }).click();
  expect(await resultats(velorin)).toEqual([]);

  await evaluer(page, premier!.id, 3);
  await expect(message(page)).toHaveText(
    "Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.",
  );
  await expect(carte(page, premier!.id)).toContainText("À reprendre");
  await expect(page.getByTestId(`certificat-${premier!.id}`)).toHaveCount(0);

  await evaluer(page, premier!.id, 4);
  await expect(message(page)).toHaveText(
    `Évaluation réussie pour « ${premier!.nom} » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !`,
  );
  await expect(carte(page, premier!.id)).toContainText("Réussi");
  const [reussi] = await resultats(velorin);
  expect(reussi).toMatchObject({
    note: 16,
    etat: "reussi",
    date_reussite: dateDuJour(),
    date_delivrance: dateDuJour(),
  });
  expect(reussi!.reference).toMatch(/^CERT-VLN-MODULE1-\d{4}$/);

  await evaluer(page, premier!.id, 2);
  await expect(message(page)).toHaveText(
    "Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.",
  );
  await expect(carte(page, premier!.id)).toContainText("Note : 16/20");
  expect(await resultats(velorin)).toEqual([reussi]);

  await page.getByTestId(`certificat-${premier!.id}`).click();
  const dialogue = page.getByRole("dialog", { name: "Titre officiel TAVRIX" });
  await expect(dialogue.getByRole("heading", { name: "Certificat de réussite TAVRIX", exact: true })).toBeVisible();
  await expect(dialogue).toContainText("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
  await expect(dialogue).toContainText(`Réf. : ${reussi!.reference}`);
  await expect(dialogue.getByRole("img", { name: "Cachet officiel TAVRIX" })).toBeVisible();
  await dialogue.getByTestId("telecharger-titre-pdf").click();
  const certificat = join(profil, "Documents", "TAVRIX Velorin Pro", `Certificat-TAVRIX-${reussi!.reference}.pdf`);
  await expect(dialogue.getByTestId("message-titre")).toHaveText(`Fichier enregistré dans : ${certificat}`);
  const texte = texteDuPdf(certificat);
  expect(texte).toContain("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
  expect(texte).toContain(APPRENANT);
  await dialogue.getByRole("button", { name: "Fermer" }).click();

  await expect(page.getByRole("button", { name: "Ouvrir le diplôme officiel TAVRIX" })).toHaveCount(0);
  for (const m of autres) await evaluer(page, m.id, 5);
  await expect(page.getByText(`Progression : 5 module(s) réussi(s) sur 5`)).toBeVisible();
  await expect(page.getByText("Tous les 5 modules ont atteint le seuil de 14/20.")).toBeVisible();
  await page.getByRole("button", { name: "Ouvrir le diplôme officiel TAVRIX" }).click();
  await expect(dialogue.getByRole("heading", { name: "Diplôme officiel TAVRIX", exact: true })).toBeVisible();
  await expect(dialogue).toContainText(/Réf\. : DIPL-VLN-\d{4}/);
  await dialogue.getByTestId("telecharger-titre-pdf").click();
  await expect(dialogue.getByTestId("message-titre")).toHaveText(/Diplome-TAVRIX-DIPL-VLN-\d{4}\.pdf$/);
  const diplome = (await dialogue.getByTestId("message-titre").textContent())!.replace(
    "Fichier enregistré dans : ",
    "",
  );
  expect(texteDuPdf(diplome)).toContain("DIPLÔME OFFICIEL TAVRIX DE FIN DE FORMATION");
  await dialogue.getByRole("button", { name: "Fermer" }).click();

  for (const theme of ["clair", "sombre"]) {
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    expect(await textesIlisibles(page.getByTestId("ecran-formation")), theme).toEqual([]);
    await page.getByTestId(`certificat-${premier!.id}`).click();
    expect(await textesIlisibles(dialogue), theme).toEqual([]);
    await dialogue.getByRole("button", { name: "Fermer" }).click();
    if (theme === "clair") await page.getByRole("button", { name: "Changer de thème" }).click();
  }
  for (const taille of [BUREAU, { width: 360, height: 740 }]) {
    await page.setViewportSize(taille);
    // The frame picks its phone layout once it has seen the new width.
    await expect
      .poll(() => page.evaluate(() => document.documentElement.scrollWidth), { message: `${taille.width}` })
      .toBeLessThanOrEqual(taille.width);
  }
});

test("une fiche d'entraînement n'apparaît qu'en mode formation", async ({ page, velorin }) => {
  await demarrer(page, velorin);
  await ouvrirModule(page, "module1");
  const ecran = page.locator(".ecran-module");
  const bandeau = page.getByTestId("bandeau-formation");
  await page.getByRole("button", { name: "Nouveau" }).click();
  await page.getByRole("button", { name: "S'entraîner sur ce formulaire" }).click();
  await expect(bandeau).toHaveText(/Mode formation — Données fictives isolées/);
  await page.getByRole("button", { name: "Nouveau" }).click();
  await expect(page.getByRole("button", { name: "S'entraîner sur ce formulaire" })).toHaveCount(0);
  await page.locator("#champ-nom_client").fill("Client d'essai");
  await page.locator("#champ-quantite").fill("1");
  await page.locator("#champ-prix_unitaire").fill("1000");
  await page.locator("#champ-montant_verse").fill("0");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  await expect(ecran.locator("tbody tr")).toHaveCount(1);
  // The process keeps the mode: a reloaded page comes back in it, and its counts leave training out.
  await page.reload();
  await expect(bandeau).toBeVisible();
  await expect(page.locator("[data-test=total]")).toHaveText("0");
  await ouvrirModule(page, "module1");
  await expect(ecran.locator("tbody")).toContainText("Client d'essai");

  const journal = (await velorin.commande("lire_journal")).resultat as { cible: string }[];
  expect(journal.filter((e) => e.cible.startsWith("chantiers_devis"))).toEqual([]);
  expect(((await velorin.commande("compter_fiches")).resultat as Record<string, number>).module1).toBe(0);

  await bandeau.getByRole("button", { name: "Revenir au mode opérationnel" }).click();
  await expect(bandeau).toHaveCount(0);
  await expect(ecran).not.toContainText("Client d'essai");
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Accueil" })
    .click();
  await expect(page.locator("[data-test=total]")).toHaveText("0");

  await ouvrirFormation(page);
  await expect(carte(page, "module1")).toContainText("Fiches d'entraînement créées : 1");
  await carte(page, "module1").getByRole("button", { name: "S'entraîner en mode formation" }).click();
  await expect(bandeau).toBeVisible();
  await expect(ecran.locator("tbody")).toContainText("Client d'essai");
});
