import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { BINAIRE, Velorin, dossierDonnees, expect, test } from "../support/velorin";

// The real binary with its data folder on a small tmpfs of its own, which the test fills up or
// makes read-only. Mounting needs root: elsewhere these tests are skipped.

function monterTmpfs(dossier: string, options: string): boolean {
  try {
    execFileSync("mount", ["-t", "tmpfs", "-o", options, "tmpfs", dossier], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

// Writes until the system refuses: what remains is a disk with no free block.
function remplir(fichier: string): void {
  try {
    writeFileSync(fichier, Buffer.alloc(64 * 1024 * 1024, 0x5a));
  } catch (erreur) {
    if ((erreur as NodeJS.ErrnoException).code !== "ENOSPC") throw erreur;
    return;
  }
  throw new Error("le tmpfs n'a pas été rempli");
}

const devis = (nomClient: string) => ({
  table: "chantiers_devis",
  valeurs: { nom_client: nomClient },
  formation: false,
});

async function nombreDevis(velorin: Velorin): Promise<number> {
  const lecture = await velorin.commande("lire_table", { table: "chantiers_devis" });
  expect(lecture.statut).toBe(200);
  return (lecture.resultat as unknown[]).length;
}

test.describe("disque plein et dossier en lecture seule", () => {
  let dossier = "";
  let velorin: Velorin | null = null;

  test.beforeEach(() => {
    dossier = dossierDonnees();
    test.skip(!monterTmpfs(dossier, "size=8m"), "monter un tmpfs demande les droits root");
  });

  test.afterEach(async () => {
    await velorin?.arreter();
    velorin = null;
    try {
      execFileSync("umount", [dossier], { stdio: "ignore" });
    } catch {
      /* not mounted: skipped test */
    }
    rmSync(dossier, { recursive: true, force: true });
  });

  test("un enregistrement sur un disque plein échoue en français, ne laisse rien, puis reprend", async () => {
    velorin = new Velorin(dossier);
    await velorin.demarrer();
    await velorin.initialiser();
    expect((await velorin.commande("enregistrer_fiche", devis("Avant"))).statut).toBe(200);
    const journalAvant = (await velorin.commande("verifier_journal")).resultat as { total: number };

    const remplissage = join(dossier, "remplissage");
    remplir(remplissage);
    const plein = await velorin.commande("enregistrer_fiche", devis("Disque plein"));
    expect(plein).toMatchObject({ statut: 200, ok: false });
    expect(plein.erreur).toBe("Espace disque insuffisant : l'opération n'a pas été enregistrée.");
    // The application keeps answering, and nothing of the failed save is there.
    expect((await velorin.commande("etat_application")).statut).toBe(200);
    expect(await nombreDevis(velorin)).toBe(1);
    expect((await velorin.commande("verifier_journal")).resultat).toEqual({ intact: true, total: journalAvant.total });

    unlinkSync(remplissage);
    expect((await velorin.commande("enregistrer_fiche", devis("Après"))).statut).toBe(200);
    expect(await nombreDevis(velorin)).toBe(2);
    expect((await velorin.commande("verifier_journal")).resultat).toEqual({
      intact: true,
      total: journalAvant.total + 1,
    });

    // What was saved is on the disk: a new start reads it back.
    await velorin.redemarrer();
    await velorin.commande("deverrouiller", { identifiant: "Patron", pin: "123456" });
    expect(await nombreDevis(velorin)).toBe(2);
  });

  test("un dossier en lecture seule arrête le lancement avec une phrase française, sans rien toucher", async () => {
    velorin = new Velorin(dossier);
    await velorin.demarrer();
    await velorin.initialiser();
    await velorin.arreter();
    velorin = null;
    const fichier = join(dossier, "tavrix_com_tavrix_velorin");
    const avant = readFileSync(fichier);
    execFileSync("mount", ["-o", "remount,ro", dossier]);

    const lancement = spawnSync(BINAIRE, ["--sans-fenetre", "--donnees", dossier], {
      encoding: "utf8",
      timeout: 10_000,
    });
    expect(lancement.status).toBe(1);
    expect(lancement.stderr.trim()).toBe(
      "Erreur au démarrage de l'application TAVRIX : La base de données locale n'est pas accessible en écriture.",
    );
    expect(readFileSync(fichier)).toEqual(avant);
  });
});
