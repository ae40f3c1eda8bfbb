import { expect, type Browser, type Page } from "@playwright/test";
import { LANCEMENT_CHROMIUM, NOM_POSTE } from "../../../scripts/chromium.mjs";
import { MODULES } from "../../../frontend/src/catalogue/catalogue";
import type { Velorin } from "./velorin";

// Phones as the staff hold them: a 390 × 844 touch screen that reaches the host by a name that
// is not localhost, so the page is not a secure context (no WebCrypto, no randomUUID).
export const LANCEMENT_TELEPHONES = {
  ...LANCEMENT_CHROMIUM,
  args: [...LANCEMENT_CHROMIUM.args, `--host-resolver-rules=MAP ${NOM_POSTE} 127.0.0.1`],
};

// A port of its own per run, so that a Wi-Fi server left elsewhere on this machine is never met.
export const PORT_WIFI = 20_000 + Math.floor(Math.random() * 30_000);

export async function partager(velorin: Velorin): Promise<void> {
  expect(await velorin.commande("demarrer_serveur_wifi", { port: PORT_WIFI })).toMatchObject({ ok: true });
}

// An account at first access, made by the owner with an initial password and PIN.
export async function creerCollaborateur(velorin: Velorin, identifiant: string, nom: string, role = "operateur") {
  const creation = await velorin.commande("creer_collaborateur", {
    nom_complet: nom,
    identifiant,
    mot_de_passe: "initial1",
    pin: "111111",
    role,
    telephone_whatsapp: "",
  });
  expect(creation).toMatchObject({ ok: true });
}

// The host every phone test starts from: set up, sharing on the Wi-Fi, and these operators at
// their first access.
export async function equipePartagee(velorin: Velorin, ...collaborateurs: Array<[identifiant: string, nom: string]>) {
  await velorin.initialiser();
  await partager(velorin);
  for (const [identifiant, nom] of collaborateurs) await creerCollaborateur(velorin, identifiant, nom);
}

export async function ouvrirTelephone(
  browser: Browser,
  chemin = "/",
  viewport = { width: 390, height: 844 },
): Promise<Page> {
  const contexte = await browser.newContext({
    viewport,
    hasTouch: true,
    isMobile: true,
    locale: "fr-FR",
  });
  const page = await contexte.newPage();
  await page.goto(`http://${NOM_POSTE}:${PORT_WIFI}${chemin}`);
  return page;
}

export const bandeau = (page: Page) => page.getByTestId("bandeau-wifi");

// Four PBKDF2 hashes in the page take seconds, more on a machine busy with other builds.
export const DELAI_CONNEXION = { timeout: 30_000 };

// The first-access block, once the host said the account is at first access.
export async function personnaliser(page: Page, nouveauMdp = "perso22", nouveauPin = "222222") {
  await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").fill(nouveauMdp);
  await page.getByLabel("Confirmer le nouveau mot de passe *").fill(nouveauMdp);
  await page.getByLabel("Nouveau PIN (6 chiffres) *").fill(nouveauPin);
  await page.getByLabel("Confirmer le nouveau PIN *").fill(nouveauPin);
  await page.getByRole("button", { name: "Enregistrer mes accès et ouvrir l'application" }).tap();
}

// Direct login of an account made by `creerCollaborateur`, first access included.
export async function premierAcces(page: Page, identifiant: string, nom: string) {
  await page.getByRole("tab", { name: "Connexion directe" }).tap();
  await page.getByLabel("Identifiant collaborateur *").fill(identifiant);
  await page.getByLabel("Mot de passe personnel *").fill("initial1");
  await page.getByLabel("Code PIN personnel à 6 chiffres *").fill("111111");
  await page.getByRole("button", { name: "Se connecter à l'équipe" }).tap();
  await expect(page.getByRole("alert")).toHaveText(
    "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.",
  );
  await personnaliser(page);
  await expect(bandeau(page)).toContainText(`Connecté au Wi-Fi équipe · ${nom}`, DELAI_CONNEXION);
}

export async function connecter(page: Page, identifiant: string, nom: string) {
  await page.getByRole("tab", { name: "Connexion directe" }).tap();
  await page.getByLabel("Identifiant collaborateur *").fill(identifiant);
  await page.getByLabel("Mot de passe personnel *").fill("perso22");
  await page.getByLabel("Code PIN personnel à 6 chiffres *").fill("222222");
  await page.getByRole("button", { name: "Se connecter à l'équipe" }).tap();
  await expect(bandeau(page)).toContainText(nom, DELAI_CONNEXION);
}

// The cash book, reached from the phone's "Plus" menu.
export async function ouvrirCaisse(page: Page) {
  const caisse = MODULES.find((m) => m.table === "caisse_elec")!;
  await page.getByRole("button", { name: "Plus" }).tap();
  await page.getByRole("navigation", { name: "Menu Plus" }).getByRole("button", { name: caisse.nom }).tap();
  await expect(page.locator(`.ecran-module[data-module=${caisse.id}]`)).toBeVisible();
}

export const MESSAGE_CREE = "Enregistrement créé avec succès.";
export const MESSAGE_HORS_LIGNE = "Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.";

// `message`: what the form says once saved, the host reached or not.
export async function nouvelleOperation(page: Page, libelle: string, message = MESSAGE_CREE) {
  await page.getByRole("button", { name: "Nouveau" }).tap();
  await page.locator("#champ-libelle_operation").fill(libelle);
  await page.locator("#champ-montant_entree").fill("15000");
  await page.locator("#champ-montant_sortie").fill("0");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).tap();
  await expect(page.getByText(message, { exact: true })).toBeVisible();
}

// A cash-book entry with every field its form requires, as the host's own command writes it.
export const operationComplete = (libelle: string) => ({
  numero_piece: "CAI-2026-0001",
  date_operation: "12/12/2026",
  type_operation: "Achat câbles, gaines & disjoncteurs",
  libelle_operation: libelle,
  mode_paiement: "Espèces",
  montant_entree: 0,
  montant_sortie: 45000,
  statut: "Validé",
});

export interface Fiche {
  id: string;
  libelle_operation?: string;
  version_enregistrement?: number;
  [cle: string]: unknown;
}

export async function caisse(velorin: Velorin): Promise<Fiche[]> {
  return (await velorin.commande("lire_table", { table: "caisse_elec" })).resultat as Fiche[];
}

export async function journal(velorin: Velorin) {
  return (await velorin.commande("lire_journal")).resultat as {
    utilisateur: string;
    action: string;
    cible: string;
    details: string;
  }[];
}
