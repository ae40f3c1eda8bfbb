import { spawnSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { requeteBrute } from "../support/http-brut";
import { BINAIRE, Velorin, dossierDonnees, expect, test } from "../support/velorin";

test.describe("démarrage et pont hôte", () => {
  test("la ligne prête donne l'adresse avec un jeton de 64 caractères hexadécimaux", async ({ velorin }) => {
    expect(velorin.adresse).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/\?jeton=[0-9a-f]{64}$/);
  });

  test("GET / rend le document d'entrée avec ses en-têtes dans l'ordre, sans marqueur Wi-Fi", async ({ velorin }) => {
    const reponse = await requeteBrute(velorin.base, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    expect(reponse.ligneStatut).toBe("HTTP/1.1 200 OK");
    expect(reponse.entetes.map(([nom]) => nom)).toEqual([
      "Content-Type",
      "Content-Length",
      "Cache-Control",
      "Connection",
    ]);
    const entetes = Object.fromEntries(reponse.entetes);
    expect(entetes["Content-Type"]).toMatch(/^text\/html/);
    expect(Number(entetes["Content-Length"])).toBe(reponse.corps.length);
    expect(entetes["Cache-Control"]).toBe("no-store");
    expect(entetes["Connection"]).toBe("close");
    const document = reponse.corps.toString("utf8");
    expect(document).toContain("<title>TAVRIX Velorin Pro — Application hors ligne TAVRIX</title>");
    expect(document).not.toContain("tavrix-wifi-host");
  });

  test("refuse un jeton faux ou absent, un chemin qui remonte, une méthode inconnue", async ({ velorin }) => {
    expect((await velorin.commande("version_application", {}, "0".repeat(64))).statut).toBe(401);
    const sansJeton = await fetch(`${velorin.base}/api/hote/version_application`, { method: "POST", body: "{}" });
    expect(sansJeton.status).toBe(401);
    // A path that climbs is refused, file or route alike.
    const remonte = await requeteBrute(velorin.base, "GET /x/../index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    expect(remonte.statut).toBe(404);
    const route = await requeteBrute(velorin.base, "GET /x/../y HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    expect(route.statut).toBe(404);
    expect(route.corps.toString("utf8")).toBe("Not Found");
    expect((await fetch(`${velorin.base}/`, { method: "PUT", body: "x" })).status).toBe(405);
    const options = await fetch(`${velorin.base}/`, { method: "OPTIONS" });
    expect(options.status).toBe(204);
    expect(await options.text()).toBe("");
  });

  test("commande connue, inconnue et corps illisible", async ({ velorin }) => {
    await velorin.initialiser();
    expect(await velorin.commande("version_application")).toMatchObject({ statut: 200, ok: true, resultat: "1.0.1" });
    expect((await velorin.commande("commande_qui_nexiste_pas")).statut).toBe(404);
    const illisible = await fetch(`${velorin.base}/api/hote/version_application`, {
      method: "POST",
      headers: { Authorization: `Bearer ${velorin.jeton}` },
      body: "{pas du json",
    });
    expect(illisible.status).toBe(400);
    expect(await illisible.json()).toEqual({
      ok: false,
      erreur: "Requête illisible : les arguments doivent être un objet JSON.",
    });
  });

  test("deux lancements ont deux jetons, et l'ancien n'ouvre plus rien", async ({ velorin }) => {
    const ancien = velorin.jeton;
    await velorin.redemarrer();
    expect(velorin.jeton).not.toBe(ancien);
    expect((await velorin.commande("version_application", {}, ancien)).statut).toBe(401);
  });
});

test.describe("échecs au démarrage", () => {
  test("une option inconnue sort en 2 avec une phrase française", () => {
    const lancement = spawnSync(BINAIRE, ["--fenetre-magique"], { encoding: "utf8", timeout: 10_000 });
    expect(lancement.status).toBe(2);
    expect(lancement.stderr).toContain("Option inconnue : --fenetre-magique.");
    expect(lancement.stdout).not.toContain("Velorin prêt");
  });

  test("un port déjà pris arrête le lancement avec le message de démarrage", async () => {
    const donnees = dossierDonnees();
    const premier = new Velorin(join(donnees, "a"));
    await premier.demarrer();
    try {
      const port = new URL(premier.base).port;
      const second = spawnSync(BINAIRE, ["--sans-fenetre", "--port-hote", port, "--donnees", join(donnees, "b")], {
        encoding: "utf8",
        timeout: 10_000,
      });
      expect(second.status).not.toBe(0);
      expect(second.stderr).toContain("Erreur au démarrage de l'application TAVRIX");
    } finally {
      await premier.arreter();
      rmSync(donnees, { recursive: true, force: true });
    }
  });

  test("un second lancement sur le même dossier sort en 1, le premier continue", async () => {
    const donnees = dossierDonnees();
    const premier = new Velorin(donnees);
    await premier.demarrer();
    try {
      const second = spawnSync(BINAIRE, ["--sans-fenetre", "--donnees", donnees], {
        encoding: "utf8",
        timeout: 10_000,
      });
      expect(second.status).toBe(1);
      expect(second.stderr.trim()).toBe("L'application TAVRIX est déjà ouverte sur ce poste.");
      expect(second.stdout).not.toContain("Velorin prêt");
      expect((await premier.commande("etat_application")).statut).toBe(200);
      // Killed, the first start leaves nothing held behind it: the next one runs.
      await premier.arreter("SIGKILL");
      await premier.demarrer();
      expect((await premier.commande("etat_application")).statut).toBe(200);
    } finally {
      await premier.arreter();
      rmSync(donnees, { recursive: true, force: true });
    }
  });

  test("un fichier de données qui n'est pas une base arrête le lancement et reste tel quel", () => {
    const donnees = dossierDonnees();
    const fichier = join(donnees, "tavrix_com_tavrix_velorin");
    const contenu = Buffer.from("Ceci n'est pas une base de données.\n".repeat(200));
    writeFileSync(fichier, contenu);
    try {
      const lancement = spawnSync(BINAIRE, ["--sans-fenetre", "--donnees", donnees], {
        encoding: "utf8",
        timeout: 10_000,
      });
      expect(lancement.status).toBe(1);
      expect(lancement.stderr.trim()).toBe(
        `Erreur au démarrage de l'application TAVRIX : Le fichier de données ${fichier} est endommagé ` +
          "ou n'est pas une base de données TAVRIX ; il a été laissé tel quel.",
      );
      expect(readFileSync(fichier)).toEqual(contenu);
    } finally {
      rmSync(donnees, { recursive: true, force: true });
    }
  });

  test("un dossier de données impossible à créer arrête le lancement", () => {
    const donnees = dossierDonnees();
    const fichier = join(donnees, "fichier");
    writeFileSync(fichier, "pas un dossier");
    const lancement = spawnSync(BINAIRE, ["--sans-fenetre", "--donnees", join(fichier, "sous-dossier")], {
      encoding: "utf8",
      timeout: 10_000,
    });
    rmSync(donnees, { recursive: true, force: true });
    expect(lancement.status).not.toBe(0);
    expect(lancement.stderr).toContain("Erreur au démarrage de l'application TAVRIX");
  });
});

test.describe("arrêt", () => {
  for (const signal of ["SIGINT", "SIGTERM"] as const) {
    test(`${signal} arrête proprement le processus`, async () => {
      const donnees = dossierDonnees();
      const velorin = new Velorin(donnees);
      await velorin.demarrer();
      expect(await velorin.arreter(signal)).toBe(0);
      rmSync(donnees, { recursive: true, force: true });
    });
  }
});
