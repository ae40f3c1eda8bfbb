import { spawn, type ChildProcess } from "node:child_process";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { chromium, expect, test } from "@playwright/test";
import { LANCEMENT_CHROMIUM } from "../../scripts/chromium.mjs";
import { BUILD_WINDOWS, DELAI_PRET_MS, EXE, PREFIXE, REMPLACANT, versUnix, versWindows, wine, WINE } from "./wine";

// velorin.exe with its window, under wine, whose Edge is the stand-in: it notes how it was
// started and behaves as Edge does with a profile folder (tests/windows/remplacant).
const JOURNAL = join(BUILD_WINDOWS, "edge.journal");

interface Fenetre {
  adresse: string;
  profil: string;
  taille: string;
}

function lignesJournal(): string[] {
  return existsSync(JOURNAL) ? readFileSync(JOURNAL, "utf8").split("\n").filter(Boolean) : [];
}

class Programme {
  readonly processus: ChildProcess;
  readonly fin: Promise<number | null>;

  constructor(donnees: string, env: NodeJS.ProcessEnv = {}) {
    this.processus = spawn(WINE, [EXE, "--donnees", donnees], {
      env: { ...process.env, ...env, VELORIN_REMPLACANT_JOURNAL: versWindows(JOURNAL) },
      stdio: ["ignore", "pipe", "inherit"],
    });
    this.fin = new Promise((ok) => this.processus.once("exit", (code) => ok(code)));
  }

  // The next window the program opened, as the journal tells it.
  async fenetre(avant: number): Promise<Fenetre> {
    let ligne: string | undefined;
    await expect
      .poll(
        () =>
          (ligne =
            lignesJournal()
              .slice(avant)
              .find((l) => l.startsWith("fenetre ")) ?? ""),
        {
          timeout: DELAI_PRET_MS,
        },
      )
      .not.toBe("");
    const [, adresse] = /--app=(\S+)/.exec(ligne!)!;
    const [, profil] = /"?--user-data-dir=(.*?)"? --window-size/.exec(ligne!)!;
    const [, taille] = /--window-size=(\S+)/.exec(ligne!)!;
    return { adresse: adresse!, profil: profil!, taille: taille! };
  }

  enCours() {
    return this.processus.exitCode === null && this.processus.signalCode === null;
  }
}

// Closing the window: the browser that holds the profile ends.
const fermerFenetre = () => wine(PREFIXE, "taskkill", "/f", "/im", "remplacant.exe");

async function repond(adresse: string): Promise<number> {
  const url = new URL(adresse);
  const reponse = await fetch(`${url.origin}/api/hote/etat_application`, {
    method: "POST",
    headers: { Authorization: `Bearer ${url.searchParams.get("jeton")}` },
    body: "{}",
  });
  return reponse.status;
}

// What the host keeps of the page's storage.
async function copieHote(adresse: string): Promise<unknown> {
  const url = new URL(adresse);
  const reponse = await fetch(`${url.origin}/api/hote/lire_stockage_page`, {
    method: "POST",
    headers: { Authorization: `Bearer ${url.searchParams.get("jeton")}`, "Content-Type": "application/json" },
    body: "{}",
  });
  return ((await reponse.json()) as { resultat?: unknown }).resultat;
}

// The window's page in Debian's Chromium, on the profile folder Edge was given.
async function ouvrirPage(fenetre: Fenetre) {
  const contexte = await chromium.launchPersistentContext(versUnix(PREFIXE, fenetre.profil), LANCEMENT_CHROMIUM);
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  await page.goto(fenetre.adresse);
  return { contexte, page };
}

test.describe.configure({ mode: "serial" });

test.beforeAll(() => {
  rmSync(JOURNAL, { force: true });
  wine(
    PREFIXE,
    "reg",
    "add",
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe",
    "/ve",
    "/d",
    versWindows(REMPLACANT),
    "/f",
  );
});

test("le thème et la saisie abandonnée reviennent d'un démarrage à l'autre, même quand le port gardé est pris", async () => {
  const donnees = "C:\\fenêtre origine";
  rmSync(versUnix(PREFIXE, donnees), { recursive: true, force: true });
  const brouillon = JSON.stringify({ nom_client: "Mme Nkounkou" });

  let avant = lignesJournal().length;
  let programme = new Programme(donnees);
  const premiere = await programme.fenetre(avant);
  expect(premiere.taille).toBe("1200,800");
  expect(premiere.profil).toBe(`${donnees}\\vue-web`);
  let { contexte, page } = await ouvrirPage(premiere);
  // The page writes its theme once it has started: the values below go in after, not under it.
  await expect(page.getByRole("button", { name: "Créer le compte et démarrer" })).toBeVisible({
    timeout: DELAI_PRET_MS,
  });
  await page.evaluate((texte) => {
    localStorage.setItem("tavrix-theme", "sombre");
    localStorage.setItem("tavrix-draft-chantiers_devis-op", texte);
  }, brouillon);
  await page.reload();
  await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
  await contexte.close();
  fermerFenetre();
  expect(await programme.fin).toBe(0);

  avant = lignesJournal().length;
  programme = new Programme(donnees);
  const seconde = await programme.fenetre(avant);
  expect(new URL(seconde.adresse).origin).toBe(new URL(premiere.adresse).origin);
  expect(seconde.adresse).not.toBe(premiere.adresse);
  ({ contexte, page } = await ouvrirPage(seconde));
  await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
  expect(await page.evaluate(() => localStorage.getItem("tavrix-draft-chantiers_devis-op"))).toBe(brouillon);
  // The page hands its storage to the host at its start.
  await expect.poll(() => copieHote(seconde.adresse)).toMatchObject({ "tavrix-theme": "sombre" });
  await contexte.close();
  fermerFenetre();
  expect(await programme.fin).toBe(0);

  // Another program now holds the kept port: the window opens on another origin, whose storage
  // starts empty, and the page takes the host's copy back.
  const occupant = createServer();
  await new Promise<void>((ok) => occupant.listen(Number(new URL(premiere.adresse).port), "127.0.0.1", ok));
  try {
    avant = lignesJournal().length;
    programme = new Programme(donnees);
    const troisieme = await programme.fenetre(avant);
    expect(new URL(troisieme.adresse).origin).not.toBe(new URL(premiere.adresse).origin);
    ({ contexte, page } = await ouvrirPage(troisieme));
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    expect(await page.evaluate(() => localStorage.getItem("tavrix-draft-chantiers_devis-op"))).toBe(brouillon);
    await contexte.close();
    fermerFenetre();
    expect(await programme.fin).toBe(0);
  } finally {
    occupant.close();
  }
});

test("une Edge qui passe la main et se termine aussitôt ne met pas fin au programme", async () => {
  const donnees = "C:\\fenêtre relais";
  rmSync(versUnix(PREFIXE, donnees), { recursive: true, force: true });
  const avant = lignesJournal().length;
  const programme = new Programme(donnees, { VELORIN_REMPLACANT_RELAIS: "1" });
  const fenetre = await programme.fenetre(avant);
  expect(
    lignesJournal()
      .slice(avant)
      .filter((l) => l.startsWith("lanceur ")),
  ).toHaveLength(1);
  await new Promise((ok) => setTimeout(ok, 3000));
  expect(programme.enCours()).toBe(true);
  expect(await repond(fenetre.adresse)).toBe(200);
  fermerFenetre();
  expect(await programme.fin).toBe(0);
});

test("après taskkill /f du programme, sa fenêtre se ferme et le démarrage suivant en ouvre une qui marche", async () => {
  const donnees = "C:\\fenêtre tuée";
  rmSync(versUnix(PREFIXE, donnees), { recursive: true, force: true });
  rmSync(JOURNAL, { force: true });
  let programme = new Programme(donnees);
  const premiere = await programme.fenetre(0);
  wine(PREFIXE, "taskkill", "/f", "/im", "velorin.exe");
  await programme.fin;
  // The job the window ran in ended with the program: nobody holds the profile any more.
  await expect.poll(() => existsSync(join(versUnix(PREFIXE, premiere.profil), "lockfile"))).toBe(false);

  const avant = lignesJournal().length;
  programme = new Programme(donnees);
  const seconde = await programme.fenetre(avant);
  expect(
    lignesJournal()
      .slice(avant)
      .filter((l) => l.startsWith("relais ")),
  ).toEqual([]);
  expect(await repond(seconde.adresse)).toBe(200);
  fermerFenetre();
  expect(await programme.fin).toBe(0);
});
