import { readFileSync, rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { ecrireSauvegarde } from "../../scripts/bench/fichier-sauvegarde.mjs";
import { dossierDonnees, expect, test, Velorin } from "./support/velorin";

// Backups of a firm's real size restored through the settings screen of a fresh device, in
// Chromium against the real binary: the file crosses the bridge in pieces, the page shows the
// transfer, and the host's memory stays well under the file's size.

const PHRASE = "phrase du patron";
const catalogue = JSON.parse(readFileSync(join(__dirname, "../../catalogue/catalogue.json"), "utf8"));

// The most memory the process has held since it started, in bytes.
const pic = (pid: number) => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))![1]) * 1024;

for (const parModule of [1_000, 10_000]) {
  test(`une sauvegarde de ${parModule} fiches par module se restaure depuis l'écran des paramètres`, async ({
    page,
  }) => {
    test.setTimeout(600_000);
    const profil = dossierDonnees();
    const velorin = new Velorin(join(profil, "donnees"), { USERPROFILE: profil });
    const chemin = join(profil, "vln-sauvegarde-1.tavrix.json");
    try {
      ecrireSauvegarde(chemin, parModule, PHRASE, catalogue);
      const taille = statSync(chemin).size;
      await velorin.demarrer();
      await page.goto(velorin.adresse);
      await page.getByLabel("Identifiant du Propriétaire *").fill("Patron");
      await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("123456");
      await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
      await page.getByRole("button", { name: "Paramètres" }).click();
      const avant = pic(velorin.pid!);

      await page.locator('input[accept="application/json,.json"]').setInputFiles(chemin);
      const dialogue = page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });
      await dialogue.getByPlaceholder("6 caractères minimum").fill(PHRASE);
      const debut = Date.now();
      await page.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
      const statut = dialogue.getByRole("status");
      await expect(statut).toContainText("Envoi du fichier de sauvegarde : ");
      // The send ends when the status moves on. A smaller file can go through the verification
      // between two looks, so the status may already be gone with its dialog.
      await expect
        .poll(async () => (await statut.allTextContents()).join(""), { timeout: 540_000 })
        .not.toContain("Envoi du fichier de sauvegarde");
      const envoi = Date.now() - debut;
      const apresEnvoi = pic(velorin.pid!);
      await expect(page.getByText(`Sauvegarde restaurée : 5 module(s), ${5 * parModule} fiche(s).`)).toBeVisible({
        timeout: 540_000,
      });
      const duree = Date.now() - debut;
      const apres = pic(velorin.pid!);
      console.log(
        `${parModule} fiches par module : fichier ${(taille / 1e6).toFixed(1)} Mo, envoyé en ${envoi} ms, ` +
          `restauré en ${duree} ms en tout, ` +
          `mémoire du processus au plus ${(apres / 1e6).toFixed(1)} Mo (${(avant / 1e6).toFixed(1)} Mo avant, ` +
          `${(apresEnvoi / 1e6).toFixed(1)} Mo à la fin de l'envoi)`,
      );
      // The file's text is never held whole, and the records written wait on disk, not in memory,
      // for the commit.
      if (parModule === 10_000) expect(apres).toBeLessThan(taille / 2);
      await expect(page.getByLabel("Entreprise *")).toHaveValue("Grande Électricité");
      const comptes = (await velorin.commande("compter_fiches")).resultat as Record<string, number>;
      expect(Object.values(comptes)).toEqual(Array(5).fill(parModule));
    } finally {
      await velorin.arreter();
      rmSync(profil, { recursive: true, force: true });
    }
  });
}
