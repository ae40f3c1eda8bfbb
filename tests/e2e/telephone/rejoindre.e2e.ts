import type { Page } from "@playwright/test";
import { textesIlisibles } from "../support/contraste";
import { ouvrirModule } from "../support/modules";
import {
  bandeau,
  caisse,
  DELAI_CONNEXION,
  equipePartagee,
  journal,
  LANCEMENT_TELEPHONES,
  nouvelleOperation,
  ouvrirTelephone,
  personnaliser,
  premierAcces,
} from "../support/telephone";
import { expect, test } from "../support/velorin";

// A collaborator's phone on the real binary's Wi-Fi listener: joining with an invitation made
// on the team screen, a first save seen by the host, and the revoked device sent back.
test.use({ launchOptions: LANCEMENT_TELEPHONES });

async function inviterDepuisEquipe(hote: Page): Promise<string> {
  await hote.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: "Équipe" }).click();
  await hote.getByLabel("Nom complet *").fill("Marie Nzila");
  await hote.getByLabel("Identifiant *").fill("marie");
  await hote.getByLabel("Mot de passe *").fill("initial1");
  await hote.getByLabel("PIN (6 chiffres) *").fill("111111");
  await hote.getByRole("button", { name: "Créer collaborateur & invitation 15 min" }).click();
  await expect(hote.getByTestId("code-invitation")).toHaveText(/^\d{6}$/);
  return (await hote.getByTestId("code-invitation").textContent())!;
}

test("une invitation de l'écran Équipe se rejoint du téléphone ; sa première opération de caisse arrive chez l'hôte et au journal", async ({
  page: hote,
  browser,
  velorin,
}) => {
  await equipePartagee(velorin);
  await hote.setViewportSize({ width: 1200, height: 800 });
  await hote.goto(velorin.adresse);
  const code = await inviterDepuisEquipe(hote);

  const telephone = await ouvrirTelephone(browser, `/rejoindre-equipe?invite=${code}`);
  await expect(telephone.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible();
  expect(await telephone.evaluate(() => [window.isSecureContext, typeof crypto.randomUUID])).toEqual([
    false,
    "undefined",
  ]);
  await expect(telephone.getByLabel("Code d'invitation à 6 chiffres *")).toHaveValue(code);
  await telephone.getByRole("button", { name: "Valider le code d'invitation" }).tap();
  await expect(telephone.getByRole("status").first()).toHaveText(
    "Invitation validée pour Marie Nzila. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.",
  );
  await expect(telephone.getByLabel("Identifiant collaborateur *")).toHaveValue("marie");
  await telephone.getByLabel("Mot de passe initial (remis par le Propriétaire) *").fill("initial1");
  await telephone.getByLabel("Code PIN initial à 6 chiffres *").fill("111111");
  await personnaliser(telephone);
  await expect(bandeau(telephone)).toHaveText(/^Connecté au Wi-Fi équipe · Marie Nzila \(Opérateur\)/, DELAI_CONNEXION);
  await expect(bandeau(telephone)).toHaveCSS("background-color", "rgb(29, 63, 145)");
  await expect(telephone.getByText("Wi-Fi synchronisé")).toBeVisible();
  // The invitation is used up by this login.
  const [invitation] = (await velorin.commande("lire_invitations")).resultat as { code: string; statut: string }[];
  expect(invitation).toMatchObject({ code, statut: "consommee" });

  // No team, journal or settings on a collaborator's phone.
  await telephone.getByRole("button", { name: "Plus" }).tap();
  const plus = telephone.getByRole("navigation", { name: "Menu Plus" });
  await expect(plus.getByRole("button", { name: "Déconnexion Wi-Fi" })).toBeVisible();
  for (const absent of ["Équipe & Wi-Fi", "Audit SHA-256", "Paramètres"])
    await expect(plus.getByRole("button", { name: absent })).toHaveCount(0);
  await ouvrirModule(hote, "module5");
  await plus.getByRole("button", { name: "Caisse chantiers, achats câbles, aides et bénéfice" }).tap();
  await expect(telephone.locator(".ecran-module[data-module=module5]")).toBeVisible();
  await nouvelleOperation(telephone, "Avance chantier Mpika");
  await expect(hote.locator("tbody")).toContainText("Avance chantier Mpika", { timeout: 2_000 });
  const [fiche] = await caisse(velorin);
  const entree = (await journal(velorin)).find((e) => e.cible.includes(fiche!.id));
  expect(entree).toMatchObject({ utilisateur: "marie" });
});

test("la page de l'hôte ouverte sans code ni chemin d'invitation se reconnaît, et la porte est lisible sur 360 px dans les deux thèmes", async ({
  browser,
  velorin,
}) => {
  await equipePartagee(velorin);
  const telephone = await ouvrirTelephone(browser, "/");
  await telephone.setViewportSize({ width: 360, height: 740 });
  for (const theme of ["clair", "sombre"]) {
    await telephone.evaluate((t) => localStorage.setItem("tavrix-theme", t), theme);
    await telephone.reload();
    await expect(telephone.locator("html")).toHaveAttribute("data-theme", theme);
    await expect(telephone.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible();
    await expect(telephone.getByText(/^TAVRIX Velorin Pro · \S/)).toBeVisible();
    for (const onglet of ["Code d'invitation (15 min)", "Connexion directe"]) {
      await telephone.getByRole("tab", { name: onglet }).tap();
      expect(await telephone.evaluate(() => document.documentElement.scrollWidth), theme).toBeLessThanOrEqual(360);
      expect(await textesIlisibles(telephone.locator(".carte-rejoindre")), theme).toEqual([]);
    }
  }
  // A code the host does not know is refused in its words.
  await telephone.getByRole("tab", { name: "Code d'invitation (15 min)" }).tap();
  await telephone.getByLabel("Code d'invitation à 6 chiffres *").fill("12345");
  await telephone.getByRole("button", { name: "Valider le code d'invitation" }).tap();
  await expect(telephone.getByRole("alert")).toHaveText(
    "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.",
  );
  await telephone.getByLabel("Code d'invitation à 6 chiffres *").fill("000000");
  await telephone.getByRole("button", { name: "Valider le code d'invitation" }).tap();
  await expect(telephone.getByRole("alert")).toHaveText("Code d'invitation introuvable sur l'appareil maître.");
  // Sharing stopped: the host cannot be reached.
  await velorin.commande("arreter_serveur_wifi");
  await telephone.getByRole("button", { name: "Valider le code d'invitation" }).tap();
  await expect(telephone.getByRole("alert")).toHaveText(
    "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
  );
});

test("un appareil révoqué revient à la porte au rafraîchissement suivant", async ({ browser, velorin }) => {
  await equipePartagee(velorin, ["paul", "Paul Nzaba"]);
  const telephone = await ouvrirTelephone(browser);
  await premierAcces(telephone, "paul", "Paul Nzaba");
  // A reload of the tab keeps the session.
  await telephone.reload();
  await expect(bandeau(telephone)).toContainText("Paul Nzaba");

  const etat = (await velorin.commande("etat_serveur_wifi")).resultat as {
    sessions: { token: string; identifiant: string }[];
  };
  const session = etat.sessions.find((s) => s.identifiant === "paul")!;
  expect(await velorin.commande("revoquer_session_wifi", { token: session.token })).toMatchObject({ ok: true });
  await expect(telephone.getByText("Session révoquée par le Propriétaire.")).toBeVisible({ timeout: 6_000 });
  await expect(telephone.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible();
  expect(await telephone.evaluate(() => sessionStorage.getItem("tavrix-wifi-secondary-token"))).toBeNull();
});
