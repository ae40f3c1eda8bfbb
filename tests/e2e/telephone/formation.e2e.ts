import type { Page, Request } from "@playwright/test";
import { MODULES } from "../../../frontend/src/catalogue/catalogue";
import { textesIlisibles } from "../support/contraste";
import { ouvrirModule } from "../support/modules";
import {
  bandeau,
  caisse,
  equipePartagee,
  journal,
  LANCEMENT_TELEPHONES,
  nouvelleOperation,
  operationComplete,
  ouvrirCaisse,
  ouvrirTelephone,
  premierAcces,
} from "../support/telephone";
import { expect, test } from "../support/velorin";

// Training mode on a collaborator's phone: practice stays on the phone, the host never hears of it.
test.use({ launchOptions: LANCEMENT_TELEPHONES });

const CAISSE = MODULES.find((m) => m.table === "caisse_elec")!;
const lignes = (page: Page) => page.locator("tbody tr[data-id]");
const bandeauFormation = (page: Page) => page.getByTestId("bandeau-formation");

test("un collaborateur s'entraîne sur son téléphone : sa fiche reste sur le téléphone, l'hôte n'en sait rien", async ({
  page: hote,
  browser,
  velorin,
}) => {
  // A first-access login hashes four secrets in the page.
  test.slow();
  await equipePartagee(velorin, ["marie", "Marie Nzila"]);
  const reelle = await velorin.commande("enregistrer_fiche", {
    table: "caisse_elec",
    valeurs: operationComplete("Opération réelle"),
    formation: false,
  });
  expect(reelle).toMatchObject({ ok: true });
  await hote.setViewportSize({ width: 1200, height: 800 });
  await hote.goto(velorin.adresse);
  await ouvrirModule(hote, CAISSE.id);

  const telephone = await ouvrirTelephone(browser);
  const ecritures: Request[] = [];
  telephone.on("request", (r) => {
    if (r.method() === "POST" && r.url().includes("/api/wifi/mutate")) ecritures.push(r);
  });
  await premierAcces(telephone, "marie", "Marie Nzila");
  await ouvrirCaisse(telephone);
  await expect(lignes(telephone)).toHaveCount(1);

  // Training mode is turned on from the creation form, which closes with the switch.
  await telephone.getByRole("button", { name: "Nouveau" }).tap();
  await telephone.getByRole("button", { name: "S'entraîner sur ce formulaire" }).tap();
  await expect(bandeauFormation(telephone)).toHaveText(/^Mode formation — Données fictives isolées/);
  await expect(bandeauFormation(telephone)).toHaveCSS("background-color", "rgb(37, 99, 235)");
  await expect(telephone.getByText(`Aucun élément enregistré dans ${CAISSE.nom}.`)).toBeVisible();

  await nouvelleOperation(telephone, "Exercice de caisse");
  await expect(lignes(telephone)).toHaveCount(1);
  await expect(lignes(telephone)).toContainText("15 000");
  await expect(bandeauFormation(telephone)).toBeVisible();

  const pratique = await telephone.evaluate(() => JSON.parse(localStorage.getItem("tavrix-wifi-formation-marie")!));
  expect(pratique.caisse_elec).toMatchObject([
    { libelle_operation: "Exercice de caisse", est_formation: true, version_enregistrement: 1 },
  ]);
  expect(pratique.caisse_elec[0].cree_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  // After the next polling round, nothing was queued or sent, and the host has no trace of it.
  await telephone.waitForRequest((r) => /\/api\/wifi\/(snapshot|mutate)/.test(r.url()), { timeout: 10_000 });
  expect(await telephone.evaluate(() => localStorage.getItem("tavrix-wifi-offline-queue"))).toBeNull();
  expect(ecritures).toEqual([]);
  await expect(bandeau(telephone)).not.toContainText("en attente");
  expect((await caisse(velorin)).map((f) => f.libelle_operation)).toEqual(["Opération réelle"]);
  await expect(hote.locator("tbody")).not.toContainText("Exercice de caisse");
  expect((await journal(velorin)).filter((e) => e.cible.startsWith("caisse_elec"))).toHaveLength(1);

  // On a narrow phone, in both themes; a reload of the tab keeps the session and the mode.
  await telephone.setViewportSize({ width: 360, height: 740 });
  for (const theme of ["clair", "sombre"]) {
    await telephone.evaluate((t) => localStorage.setItem("tavrix-theme", t), theme);
    await telephone.reload();
    await expect(telephone.locator("html")).toHaveAttribute("data-theme", theme);
    await ouvrirCaisse(telephone);
    await expect(bandeauFormation(telephone)).toBeVisible();
    await expect(lignes(telephone)).toContainText("15 000");
    expect(await telephone.evaluate(() => document.documentElement.scrollWidth), theme).toBeLessThanOrEqual(360);
    expect(await textesIlisibles(bandeauFormation(telephone)), theme).toEqual([]);
    expect(await textesIlisibles(telephone.locator(`.ecran-module[data-module=${CAISSE.id}]`)), theme).toEqual([]);
  }

  // Back to real data: only the host's record.
  await bandeauFormation(telephone).getByRole("button", { name: "Revenir au mode opérationnel" }).tap();
  await expect(bandeauFormation(telephone)).toHaveCount(0);
  await expect(lignes(telephone)).toHaveCount(1);
  await expect(lignes(telephone)).not.toContainText("15 000");

  // The course screen sends to the host PC for the quiz, and leads back to practice here.
  await telephone.getByRole("button", { name: "Plus" }).tap();
  await telephone
    .getByRole("navigation", { name: "Menu Plus" })
    .getByRole("button", { name: "Formation", exact: true })
    .tap();
  const ecran = telephone.getByTestId("ecran-formation");
  await expect(ecran).toContainText(
    "Les évaluations notées et les certificats se passent sur l'appareil maître ; ici, entraînez-vous sur chaque module en mode formation.",
  );
  await expect(ecran.getByRole("button", { name: "Passer l'évaluation (/20)" })).toHaveCount(0);
  expect(await telephone.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
  expect(await textesIlisibles(ecran)).toEqual([]);
  await telephone
    .getByTestId(`carte-${CAISSE.id}`)
    .getByRole("button", { name: "S'entraîner en mode formation" })
    .tap();
  await expect(telephone.locator(`.ecran-module[data-module=${CAISSE.id}]`)).toBeVisible();
  await expect(bandeauFormation(telephone)).toBeVisible();
  await expect(lignes(telephone)).toHaveCount(1);
  await expect(lignes(telephone)).toContainText("15 000");
  expect(ecritures).toEqual([]);
});
