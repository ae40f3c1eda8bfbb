import type { Page } from "@playwright/test";
import {
  caisse,
  equipePartagee,
  LANCEMENT_TELEPHONES,
  operationComplete,
  ouvrirCaisse,
  ouvrirTelephone,
  premierAcces,
  type Fiche,
} from "../support/telephone";
import { expect, test } from "../support/velorin";

// Two phones change the same cash-book entry from the same version: the second one chooses.
test.use({ launchOptions: LANCEMENT_TELEPHONES });

async function modifier(telephone: Page, fiche: Fiche) {
  await telephone.locator(`tr[data-id="${fiche.id}"] button[data-action=actions]`).tap();
  await telephone.getByRole("button", { name: "Modifier l'enregistrement" }).tap();
  await expect(telephone.locator("#champ-libelle_operation")).toHaveValue("Version 3");
}

test("deux téléphones sur la version 3 : le premier fait la 4, le second garde sa version en 5", async ({
  browser,
  velorin,
}) => {
  // Several logins, each hashing its secrets in the page.
  test.slow();
  await equipePartagee(velorin, ["marie", "Marie Nzila"], ["paul", "Paul Nzaba"]);
  let fiche = (
    await velorin.commande("enregistrer_fiche", {
      table: "caisse_elec",
      valeurs: operationComplete("Version 1"),
      formation: false,
    })
  ).resultat as Fiche;
  for (const libelle of ["Version 2", "Version 3"])
    fiche = (
      await velorin.commande("enregistrer_fiche", {
        table: "caisse_elec",
        valeurs: { id: fiche.id, libelle_operation: libelle },
        formation: false,
      })
    ).resultat as Fiche;
  expect(fiche.version_enregistrement).toBe(3);

  const [premier, second] = [await ouvrirTelephone(browser), await ouvrirTelephone(browser)];
  await premierAcces(premier, "marie", "Marie Nzila");
  await premierAcces(second, "paul", "Paul Nzaba");
  for (const t of [premier, second]) {
    await ouvrirCaisse(t);
    await modifier(t, fiche);
  }

  await premier.locator("#champ-libelle_operation").fill("Par Marie");
  await premier.getByRole("button", { name: "Mettre à jour" }).tap();
  await expect(premier.getByText("Modifications enregistrées.")).toBeVisible();
  expect((await caisse(velorin))[0]).toMatchObject({ libelle_operation: "Par Marie", version_enregistrement: 4 });

  await second.locator("#champ-libelle_operation").fill("Par Paul");
  await second.getByRole("button", { name: "Mettre à jour" }).tap();
  const dialogue = second.getByRole("alertdialog", { name: "Résolution de conflit de synchronisation" });
  await expect(dialogue).toContainText("Conflit Wi-Fi (HTTP 409)");
  await expect(dialogue).toContainText("Version distante / Maître (v4)");
  await dialogue.getByRole("button", { name: "Garder ma version locale" }).tap();
  await expect(
    second.getByText(`Conflit résolu sur ${fiche.id.slice(0, 10)} (version locale conservée).`),
  ).toBeVisible();
  expect((await caisse(velorin))[0]).toMatchObject({ libelle_operation: "Par Paul", version_enregistrement: 5 });
});
