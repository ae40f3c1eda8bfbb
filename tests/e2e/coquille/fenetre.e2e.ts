import { spawn } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { BINAIRE, dossierDonnees, expect, test } from "../support/velorin";

interface EssaiFenetre {
  reponse: string;
  refus: string;
  politique: string;
  stockage: string | null;
  securise: boolean;
  titre: string;
  texte: string;
}

// The real window on the X display (scripts/tester.sh provides one with xvfb-run): the
// binary's test switch makes the page call window.velorin.invoke, prints what the page got
// and shows, saves a capture of the window, and closes it.
function lancerEssai(donnees: string, capture: string): Promise<{ code: number | null; sortie: string }> {
  return new Promise((ok) => {
    const processus = spawn(BINAIRE, ["--donnees", donnees, "--essai-fenetre", capture], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let sortie = "";
    processus.stdout.on("data", (morceau: Buffer) => (sortie += morceau.toString("utf8")));
    processus.on("exit", (code) => ok({ code, sortie }));
  });
}

function resultatEssai(sortie: string): EssaiFenetre {
  const ligne = /^Essai fenêtre : (.*)$/m.exec(sortie);
  expect(ligne, sortie).not.toBeNull();
  return JSON.parse(ligne![1]);
}

test.describe("fenêtre Linux", () => {
  test.skip(!process.env.DISPLAY, "il faut un affichage X (scripts/tester.sh lance xvfb-run)");

  test("la fenêtre montre la page, son pont atteint le registre, garde sa taille minimale et son stockage", async ({
    page,
  }) => {
    test.setTimeout(180_000);
    const dossier = dossierDonnees();
    const capture = join(dossier, "fenetre.png");
    try {
      const premier = await lancerEssai(join(dossier, "donnees"), capture);
      expect(premier.code, premier.sortie).toBe(0);
      expect(premier.sortie).toMatch(/^Velorin prêt : http:\/\/127\.0\.0\.1:\d+\/\?jeton=[0-9a-f]{64}$/m);
      const essai = resultatEssai(premier.sortie);
      expect(essai.reponse).toBe("1.0.1");
      expect(essai.refus).toBe("Seule l'ouverture volontaire de WhatsApp est autorisée.");
      expect(essai.securise).toBe(true);
      expect(essai.politique).toContain("connect-src 'self' http://127.0.0.1:* http://localhost:*");
      expect(essai.titre).toBe("TAVRIX Velorin Pro — Application hors ligne TAVRIX");
      expect(essai.texte).toContain("TAVRIX Velorin Pro");
      expect(essai.stockage).toBeNull();
      // Asked for 100 × 100, the window keeps its minimum inner size.
      expect(premier.sortie).toMatch(/^Taille après réduction : 360x560$/m);

      // The capture is the window at its initial size, with the page drawn in it.
      await page.setContent(
        `<img id="capture" src="data:image/png;base64,${readFileSync(capture).toString("base64")}">`,
      );
      const image = await page.evaluate(async () => {
        const img = document.getElementById("capture") as HTMLImageElement;
        await img.decode();
        const toile = document.createElement("canvas");
        toile.width = img.naturalWidth;
        toile.height = img.naturalHeight;
        const contexte = toile.getContext("2d")!;
        contexte.drawImage(img, 0, 0);
        const { data } = contexte.getImageData(0, 0, toile.width, toile.height);
        let sombres = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] < 200) sombres++;
        return { largeur: toile.width, hauteur: toile.height, sombres };
      });
      expect(image).toMatchObject({ largeur: 1200, hauteur: 800 });
      expect(image.sombres).toBeGreaterThan(500); // text, not an empty or black window
      expect(image.sombres).toBeLessThan(1200 * 800 * 0.5);

      // The page's storage lives in the data folder and outlives the process.
      const second = await lancerEssai(join(dossier, "donnees"), capture);
      expect(second.code, second.sortie).toBe(0);
      expect(resultatEssai(second.sortie).stockage).toBe("conservé");
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });
});

test.describe("fenêtre Linux, arrêt", () => {
  test.skip(!process.env.DISPLAY, "il faut un affichage X (scripts/tester.sh lance xvfb-run)");

  test("SIGTERM ferme la fenêtre et le processus sort en 0", async () => {
    const donnees = dossierDonnees();
    const processus = spawn(BINAIRE, ["--donnees", donnees], { stdio: ["ignore", "pipe", "inherit"] });
    try {
      await new Promise<void>((ok) =>
        processus.stdout.on("data", (morceau: Buffer) => morceau.toString("utf8").includes("Velorin prêt") && ok()),
      );
      await new Promise((ok) => setTimeout(ok, 1_500)); // the window is up and loading
      expect(processus.exitCode).toBeNull();
      const code = await new Promise<number | null>((ok) => {
        processus.once("exit", (sortie) => ok(sortie));
        processus.kill("SIGTERM");
      });
      expect(code).toBe(0);
    } finally {
      processus.kill("SIGKILL");
      rmSync(donnees, { recursive: true, force: true });
    }
  });
});
