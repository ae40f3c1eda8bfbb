import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "@playwright/test";
import { MODULES } from "../../frontend/src/catalogue/catalogue";
import { violationsGraves } from "./support/axe";
import { ouvrirModule } from "./support/modules";
import { equipePartagee, ouvrirCaisse, PORT_WIFI, premierAcces } from "./support/telephone";
import { expect, test } from "./support/velorin";

// While the sharing is stopped, an invitation first offers to start it, so that its link is one
// phones reach; once it runs, the invitation shows at once.
async function inviterAvecPartage(page: Page) {
  const offre = page
    .getByRole("dialog", { name: "Partage Wi-Fi local arrêté" })
    .getByRole("button", { name: "Activer le partage et inviter" });
  const invitation = page.getByTestId("invitation-affichee");
  await expect(invitation.or(offre).first()).toBeVisible();
  if (await offre.isVisible()) await offre.click();
  await expect(invitation).toBeVisible();
}

// Every screen of the host, in both themes, at the four window sizes people use (desktop,
// laptop, tablet upright, small phone), checked by axe-core in Chromium against the real binary:
// no serious or critical finding, and no emoji drawn as an icon (a machine without an emoji font
// shows an empty box). Each screen is reached on the desktop, then the window takes each size
// in turn, as when a window is resized.

const TAILLES = [
  { width: 1200, height: 800 },
  { width: 1366, height: 768 },
  { width: 768, height: 1024 },
  { width: 360, height: 640 },
];
const BUREAU = TAILLES[0]!;
const PHONE = TAILLES[3]!;
const CAPTURES = resolve(__dirname, "../../docs/captures");

// A character drawn as a colour emoji: one that is by default, or one asked for as one (U+FE0F).
const EMOJI = /\p{Emoji_Presentation}|\uFE0F/u;

const navigation = (page: Page, nom: string) =>
  page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: nom, exact: true });

// The screens, and for two of them the name of their picture on a small phone.
const ECRANS: Array<[nom: string, aller: (page: Page) => Promise<unknown>, capture?: string]> = [
  ["tableau de bord", (page) => navigation(page, "Accueil").click()],
  ...MODULES.map((m): [string, (page: Page) => Promise<unknown>, string?] => [
    `liste ${m.id}`,
    (page) => ouvrirModule(page, m.id),
    m.id === "module4" ? "liste-telephone" : undefined,
  ]),
  [
    "formulaire module1",
    async (page) => {
      await ouvrirModule(page, "module1");
      await page.getByRole("button", { name: "Nouveau" }).click();
    },
  ],
  [
    "fiche module2",
    async (page) => {
      await ouvrirModule(page, "module2");
      await page.locator(".ecran-module").getByRole("button", { name: "Ouvrir" }).first().click();
    },
  ],
  [
    "visualiseur A4",
    async (page) => {
      await ouvrirModule(page, "module1");
      await page.getByTestId("apercu-module1").click();
      await expect(page.getByTestId("visualiseur-a4-interne")).toBeVisible();
    },
  ],
  ["paramètres", (page) => page.getByRole("button", { name: "Paramètres" }).click(), "parametres-telephone"],
  [
    "sauvegarde chiffrée",
    async (page) => {
      await page.getByRole("button", { name: "Paramètres" }).click();
      await page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" }).click();
    },
  ],
  [
    "équipe et invitation",
    async (page) => {
      await navigation(page, "Équipe").click();
      await page.getByRole("button", { name: "Inviter (15 min)" }).first().click();
      await inviterAvecPartage(page);
    },
  ],
  ["journal", (page) => navigation(page, "Audit").click()],
  ["formation", (page) => navigation(page, "Formation").click()],
  ["aide", (page) => navigation(page, "Aide").click()],
  ["à propos", (page) => navigation(page, "À propos").click()],
  ["verrouillage", (page) => page.getByRole("button", { name: "Verrouiller la session" }).click()],
];

for (const theme of ["clair", "sombre"] as const)
  test(`thème ${theme} : aucun écran n'a de défaut d'accessibilité grave, aux quatre tailles`, async ({
    page,
    velorin,
  }) => {
    test.setTimeout(600_000);
    await velorin.initialiser();
    await velorin.commande("generer_exemples");
    await velorin.commande("creer_collaborateur", {
      nom_complet: "Awa Nkounkou",
      identifiant: "awa",
      mot_de_passe: "initial1",
      pin: "111111",
      role: "operateur",
      telephone_whatsapp: "",
    });
    await page.setViewportSize(BUREAU);
    await page.goto(velorin.adresse);
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    if (theme === "sombre") await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);

    const constats: string[] = [];
    for (const [nom, aller, capture] of ECRANS) {
      await page.setViewportSize(BUREAU);
      await aller(page);
      for (const taille of TAILLES) {
        await page.setViewportSize(taille);
        // Two frames: the frame measures the window, then draws for it.
        await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
        for (const c of await violationsGraves(page)) constats.push(`${nom} à ${taille.width} px : ${c}`);
        const balisage = await page.evaluate(() => document.body.innerHTML);
        if (EMOJI.test(balisage)) constats.push(`${nom} à ${taille.width} px : emoji ${EMOJI.exec(balisage)![0]}`);
        if (capture && taille === PHONE) {
          mkdirSync(CAPTURES, { recursive: true });
          await page.screenshot({ path: resolve(CAPTURES, `${capture}-${theme}.png`), fullPage: true });
        }
      }
      await page.setViewportSize(BUREAU);
      while (await page.locator("[aria-modal=true]").count()) await page.keyboard.press("Escape");
    }
    expect(constats).toEqual([]);
  });

test("le script servi par le binaire ne dessine aucune icône en emoji", async ({ velorin }) => {
  const page = await (await fetch(velorin.adresse)).text();
  const scripts = [...page.matchAll(/<script[^>]+src="([^"]+)"/g)].map((m) => m[1]!);
  expect(scripts.length).toBeGreaterThan(0);
  for (const chemin of scripts) {
    const texte = await (await fetch(new URL(chemin, velorin.adresse))).text();
    expect(EMOJI.exec(texte)?.[0], chemin).toBeUndefined();
  }
  expect(EMOJI.exec(page)?.[0]).toBeUndefined();
});

// What a chosen option is drawn with, against what is behind it: the state must stand 3:1 from
// its surroundings in both themes (a thin outline of the accent colour stood 1.9:1 in the dark
// one) and show a mark besides its colour.
for (const theme of ["clair", "sombre"] as const)
  test(`thème ${theme} : une orientation choisie se voit comme choisie`, async ({ page, velorin }) => {
    await velorin.initialiser();
    await page.setViewportSize(BUREAU);
    await page.goto(velorin.adresse);
    if (theme === "sombre") await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    await page.getByRole("button", { name: "Paramètres" }).click();
    const choisi = page.getByTestId("param-orientation-fiche-portrait");
    await expect(choisi).toHaveAttribute("aria-checked", "true");
    const mesure = await choisi.evaluate((b) => {
      const rgb = (c: string) => (c.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
      const lum = (c: string) => {
        const [r, g, v] = rgb(c).map((x) => ((x /= 255) <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r! + 0.7152 * g! + 0.0722 * v!;
      };
      const ratio = (a: string, b: string) => {
        const [h, l] = [lum(a), lum(b)].sort((x, y) => y - x);
        return (h! + 0.05) / (l! + 0.05);
      };
      const carte = getComputedStyle(b.closest(".carte")!).backgroundColor;
      const voisin = getComputedStyle(b.parentElement!.querySelector("[aria-checked=false]")!).backgroundColor;
      const s = getComputedStyle(b);
      return {
        fondCarte: ratio(s.backgroundColor, carte),
        fondVoisin: ratio(s.backgroundColor, voisin),
        texte: ratio(s.color, s.backgroundColor),
        marque: getComputedStyle(b, "::before").content,
      };
    });
    expect(mesure.fondCarte).toBeGreaterThanOrEqual(3);
    expect(mesure.fondVoisin).toBeGreaterThanOrEqual(3);
    expect(mesure.texte).toBeGreaterThanOrEqual(4.5);
    expect(mesure.marque).not.toBe("none");
  });

// A tablet upright: where a module's last column is hidden under the row actions the table says
// so, and reaching it by Tab brings it out whole.
test("sur tablette, la dernière colonne de chaque liste se lit en entier", async ({ page, velorin }) => {
  await velorin.initialiser();
  await velorin.commande("generer_exemples");
  await page.goto(velorin.adresse);
  for (const module of MODULES.slice(0, 4)) {
    await page.setViewportSize(BUREAU);
    await ouvrirModule(page, module.id);
    await page.setViewportSize({ width: 768, height: 1024 });
    const boite = page.locator(".mod-defilement-horizontal");
    const derniere = page.locator(".ecran-module thead th[aria-sort]").last();
    const deborde = await boite.evaluate((b) => b.scrollWidth > b.clientWidth);
    if (deborde) await expect(boite).toHaveAttribute("data-suite-droite", "");
    await derniere.getByRole("button").focus();
    await expect
      .poll(() =>
        derniere.evaluate((th) => {
          const r = th.getBoundingClientRect();
          const actions = document.querySelector(".ecran-module thead th.mod-actions-ligne")!.getBoundingClientRect();
          return r.left >= 0 && r.right <= actions.left + 1;
        }),
      )
      .toBe(true);
    if (deborde) await expect(boite).not.toHaveAttribute("data-suite-droite");
  }
});

// A collaborator's phone, on the page the host's Wi-Fi listener serves: the join screen's two
// tabs, then, once signed in, the dashboard and a module list, at the same four sizes.
for (const theme of ["clair", "sombre"] as const)
  test(`thème ${theme} : les écrans du téléphone d'un collaborateur n'ont aucun défaut grave`, async ({
    browser,
    velorin,
  }) => {
    test.setTimeout(300_000);
    await equipePartagee(velorin, ["awa", "Awa Nkounkou"]);
    await velorin.commande("generer_exemples");
    const contexte = await browser.newContext({ viewport: PHONE, hasTouch: true, isMobile: true, locale: "fr-FR" });
    const page = await contexte.newPage();
    await page.addInitScript((t) => localStorage.setItem("tavrix-theme", t), theme);
    await page.goto(`http://127.0.0.1:${PORT_WIFI}/`);
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);

    const constats: string[] = [];
    const verifier = async (nom: string) => {
      for (const taille of TAILLES) {
        await page.setViewportSize(taille);
        await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
        for (const c of await violationsGraves(page)) constats.push(`${nom} à ${taille.width} px : ${c}`);
      }
      await page.setViewportSize(PHONE);
    };
    await expect(page.getByRole("tab", { name: "Connexion directe" })).toBeVisible();
    await verifier("invitation");
    await page.getByRole("tab", { name: "Connexion directe" }).tap();
    await verifier("connexion directe");
    await premierAcces(page, "awa", "Awa Nkounkou");
    await verifier("tableau de bord");
    await ouvrirCaisse(page);
    await verifier("liste de la caisse");
    await contexte.close();
    expect(constats).toEqual([]);
  });

// On a small phone each role of a new collaborator reads whole (a drop-down cut them), and the one
// picked is the one the account gets.
test("à 360 px, chaque rôle proposé se lit en entier et celui choisi est donné", async ({ page, velorin }) => {
  await velorin.initialiser();
  await page.setViewportSize(BUREAU);
  await page.goto(velorin.adresse);
  await navigation(page, "Équipe").click();
  await page.setViewportSize(PHONE);
  const roles = page.getByRole("group", { name: "Rôle" }).getByRole("radio");
  await expect(roles).toHaveCount(3);
  await expect(page.getByRole("radio", { name: "Opérateur (saisie, sans suppression)" })).toBeChecked();
  const coupes = await page
    .getByRole("group", { name: "Rôle" })
    .locator("label")
    .evaluateAll((ls) =>
      ls
        .filter((l) => l.scrollWidth > l.clientWidth || l.getBoundingClientRect().right > innerWidth)
        .map((l) => l.textContent),
    );
  expect(coupes).toEqual([]);

  await page.getByRole("radio", { name: "Lecteur (consultation seule)" }).check();
  await page.getByLabel("Nom complet *").fill("Awa Nkounkou");
  await page.getByLabel("Identifiant *").fill("awa");
  await page.getByLabel("Mot de passe *").fill("initial1");
  await page.getByLabel("PIN (6 chiffres) *").fill("111111");
  await page.getByRole("button", { name: "Créer collaborateur & invitation 15 min" }).click();
  await inviterAvecPartage(page);
  const comptes = (await velorin.commande("lire_comptes")).resultat as { identifiant: string; role: string }[];
  expect(comptes.find((c) => c.identifiant === "awa")?.role).toBe("lecteur");
});
