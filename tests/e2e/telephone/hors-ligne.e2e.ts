import {
  bandeau,
  caisse,
  connecter,
  equipePartagee,
  journal,
  LANCEMENT_TELEPHONES,
  MESSAGE_HORS_LIGNE,
  nouvelleOperation,
  operationComplete,
  ouvrirCaisse,
  ouvrirTelephone,
  partager,
  premierAcces,
} from "../support/telephone";
import { expect, test } from "../support/velorin";

// Changes made while the host's sharing is stopped wait on the phone, for their own account.
test.use({ launchOptions: LANCEMENT_TELEPHONES });

test("trois opérations faites hôte arrêté partent dans l'ordre, une fois chacune, et jamais avec un autre compte", async ({
  browser,
  velorin,
}) => {
  // Several logins, each hashing its secrets in the page.
  test.slow();
  await equipePartagee(velorin, ["marie", "Marie Nzila"], ["paul", "Paul Nzaba"]);
  const telephone = await ouvrirTelephone(browser);
  await premierAcces(telephone, "paul", "Paul Nzaba");
  await telephone.getByRole("button", { name: "Déconnexion" }).tap();
  await expect(telephone.getByText("Vous avez été déconnecté de l'équipe.")).toBeVisible();
  await premierAcces(telephone, "marie", "Marie Nzila");
  await ouvrirCaisse(telephone);

  await velorin.commande("arreter_serveur_wifi");
  for (const libelle of ["Hors ligne 1", "Hors ligne 2", "Hors ligne 3"])
    await nouvelleOperation(telephone, libelle, MESSAGE_HORS_LIGNE);
  await expect(bandeau(telephone)).toContainText("Hors ligne (brouillons locaux actifs) · Marie Nzila (Opérateur)");
  await expect(bandeau(telephone)).toContainText("· 3 opération(s) en attente");
  await expect(bandeau(telephone)).toHaveCSS("background-color", "rgb(180, 83, 9)");
  // Queued new records show in the list until the host has them.
  await expect(telephone.locator("tbody tr[data-id]")).toHaveCount(3);
  const file = await telephone.evaluate(() => JSON.parse(localStorage.getItem("tavrix-wifi-offline-queue") ?? "[]"));
  expect(
    file.map((o: { identifiant: string; record: { libelle_operation: string } }) => [
      o.identifiant,
      o.record.libelle_operation,
    ]),
  ).toEqual([
    ["marie", "Hors ligne 1"],
    ["marie", "Hors ligne 2"],
    ["marie", "Hors ligne 3"],
  ]);

  // Marie leaves while the host is away; Paul logs in on the same phone once it is back.
  await telephone.getByRole("button", { name: "Déconnexion" }).tap();
  await expect(
    telephone.getByText("3 opération(s) en attente d'envoi sur cet appareil", { exact: false }),
  ).toBeVisible();
  await partager(velorin);
  await connecter(telephone, "paul", "Paul Nzaba");
  await expect(bandeau(telephone)).toContainText("Connecté au Wi-Fi équipe · Paul Nzaba (Opérateur)");
  await expect(bandeau(telephone)).not.toContainText("en attente");
  await telephone.waitForTimeout(9_000); // two rounds of the 4 s refresh
  expect(await caisse(velorin)).toEqual([]);

  await telephone.getByRole("button", { name: "Déconnexion" }).tap();
  await connecter(telephone, "marie", "Marie Nzila");
  await expect.poll(async () => (await caisse(velorin)).length, { timeout: 10_000 }).toBe(3);
  await expect(bandeau(telephone)).not.toContainText("en attente");
  const creations = (await journal(velorin)).filter(
    (e) => e.utilisateur === "marie" && e.cible.startsWith("caisse_elec"),
  );
  expect(creations).toHaveLength(3);
  // The journal is newest first: the operations were applied in the order they were made.
  const parId = new Map((await caisse(velorin)).map((f) => [f.id, f.libelle_operation]));
  expect(creations.map((e) => parId.get(e.cible.split(":")[1]!)).reverse()).toEqual([
    "Hors ligne 1",
    "Hors ligne 2",
    "Hors ligne 3",
  ]);
  expect(await telephone.evaluate(() => localStorage.getItem("tavrix-wifi-offline-queue"))).toBeNull();
});

test("sur un téléphone de 360 px, hôte arrêté : l'enregistrement le dit, le bandeau reste en vue au bas de la liste", async ({
  browser,
  velorin,
}) => {
  await equipePartagee(velorin, ["marie", "Marie Nzila"]);
  // A list longer than the screen.
  for (let i = 1; i <= 25; i++)
    await velorin.commande("enregistrer_fiche", {
      table: "caisse_elec",
      valeurs: operationComplete(`Achat ${i}`),
      formation: false,
    });
  const telephone = await ouvrirTelephone(browser, "/", { width: 360, height: 640 });
  await premierAcces(telephone, "marie", "Marie Nzila");
  await ouvrirCaisse(telephone);

  await velorin.commande("arreter_serveur_wifi");
  await nouvelleOperation(telephone, "Sans réseau", MESSAGE_HORS_LIGNE);
  await expect(telephone.getByText("Enregistrement créé avec succès.")).toHaveCount(0);
  await expect(bandeau(telephone)).toContainText("Hors ligne (brouillons locaux actifs)");

  await telephone.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await expect.poll(() => telephone.evaluate(() => window.scrollY)).toBeGreaterThan(500);
  await expect(bandeau(telephone)).toBeInViewport({ ratio: 1 });
  const haut = await bandeau(telephone).boundingBox();
  expect(haut?.y).toBe(0);
  // The frame's header comes under the banner, not over it.
  const entete = await telephone.locator(".entete").boundingBox();
  expect(entete!.y).toBeGreaterThanOrEqual(haut!.height - 1);
  await expect(telephone.getByText(MESSAGE_HORS_LIGNE)).toBeVisible();
});
