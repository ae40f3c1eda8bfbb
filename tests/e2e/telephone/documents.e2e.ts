import { execFileSync } from "node:child_process";
import {
  equipePartagee,
  LANCEMENT_TELEPHONES,
  operationComplete,
  ouvrirCaisse,
  ouvrirTelephone,
  premierAcces,
} from "../support/telephone";
import { expect, test } from "../support/velorin";

// Documents asked from a phone are rendered by the host and downloaded by the phone's browser.
test.use({ launchOptions: LANCEMENT_TELEPHONES });

test("un PDF exporté sur le téléphone se télécharge et porte le titre de l'état", async ({
  browser,
  velorin,
}, info) => {
  await equipePartagee(velorin, ["marie", "Marie Nzila"]);
  await velorin.commande("enregistrer_fiche", {
    table: "caisse_elec",
    valeurs: operationComplete("Achat câble 2,5 mm²"),
    formation: false,
  });
  const telephone = await ouvrirTelephone(browser);
  await premierAcces(telephone, "marie", "Marie Nzila");
  await ouvrirCaisse(telephone);
  await telephone.getByRole("checkbox", { name: "Tout sélectionner" }).check();
  const [telechargement] = await Promise.all([
    telephone.waitForEvent("download"),
    telephone.getByRole("button", { name: "Exporter PDF sélection" }).tap(),
  ]);
  expect(telechargement.suggestedFilename()).toMatch(/\.pdf$/);
  const fichier = info.outputPath("etat.pdf");
  await telechargement.saveAs(fichier);
  const texte = execFileSync("pdftotext", [fichier, "-"]).toString();
  expect(texte).toContain("SÉLECTION");
  expect(texte).toContain("Achat câble 2,5 mm²");
});
