import { createCipheriv, pbkdf2Sync, randomBytes, randomUUID } from "node:crypto";
import { closeSync, openSync, readFileSync, rmSync, statSync, writeSync } from "node:fs";
import { join } from "node:path";
import { dossierDonnees, expect, test, Velorin } from "./support/velorin";

// Backups of a firm's real size restored through the settings screen of a fresh device, in
// Chromium against the real binary: the file crosses the bridge in pieces, the page shows the
// transfer, and the host's memory stays well under the file's size.

const PHRASE = "phrase du patron";
const catalogue = JSON.parse(readFileSync(join(__dirname, "../../catalogue/catalogue.json"), "utf8")) as {
  modules: { table: string; exemples: Record<string, unknown>[] }[];
};

// A record as the store writes it: compact, keys in order.
const trie = (fiche: Record<string, unknown>) =>
  Object.fromEntries(Object.entries(fiche).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));

// A backup file as the export writes it (two-space layout, one byte per line), of `parModule`
// records per module made from the catalogue's examples, written piece by piece.
function ecrireSauvegarde(chemin: string, parModule: number): void {
  const contenu: Record<string, unknown> = {
    application: "com.tavrix.velorin",
    exporte_le: new Date().toISOString(),
    structure: { nomOrganisme: "Grande Électricité" },
  };
  for (const module of catalogue.modules) {
    contenu[module.table] = Array.from({ length: parModule }, (_, i) =>
      trie({ ...module.exemples[i % module.exemples.length], id: randomUUID(), est_exemple: false }),
    );
  }
  const sel = randomBytes(16);
  const iv = randomBytes(12);
  const cle = pbkdf2Sync(PHRASE, sel, 600_000, 32, "sha256");
  const chiffre = createCipheriv("aes-256-gcm", cle, iv);
  const donnees = Buffer.concat([
    chiffre.update(JSON.stringify(contenu), "utf8"),
    chiffre.final(),
    chiffre.getAuthTag(),
  ]);
  const liste = (octets: Uint8Array) => `[\n    ${Array.from(octets).join(",\n    ")}\n  ]`;
  const fichier = openSync(chemin, "w");
  writeSync(
    fichier,
    `{\n  "version": 1,\n  "algorithme": "AES-256-GCM",\n  "kdf": "PBKDF2-SHA-256",\n  "iterations": 600000,\n` +
      `  "sel": ${liste(sel)},\n  "iv": ${liste(iv)},\n  "donnees": [\n    `,
  );
  for (let debut = 0; debut < donnees.length; debut += 1 << 16) {
    const fin = Math.min(donnees.length, debut + (1 << 16));
    writeSync(
      fichier,
      Array.from(donnees.subarray(debut, fin)).join(",\n    ") + (fin < donnees.length ? ",\n    " : ""),
    );
  }
  writeSync(fichier, "\n  ]\n}");
  closeSync(fichier);
}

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
      ecrireSauvegarde(chemin, parModule);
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
      await expect(dialogue.getByRole("status")).toContainText("Envoi du fichier de sauvegarde : ");
      await expect(dialogue.getByRole("status")).toHaveText("Vérification sécurisée…", { timeout: 540_000 });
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
      // The file's text is never held whole: sent as one request, it was held more than twice.
      if (parModule === 10_000) expect(apres).toBeLessThan(taille);
      await expect(page.getByLabel("Entreprise *")).toHaveValue("Grande Électricité");
      const comptes = (await velorin.commande("compter_fiches")).resultat as Record<string, number>;
      expect(Object.values(comptes)).toEqual(Array(5).fill(parModule));
    } finally {
      await velorin.arreter();
      rmSync(profil, { recursive: true, force: true });
    }
  });
}
