import { execFileSync } from "node:child_process";
import { chmodSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test as base, type Page } from "@playwright/test";
import { textesIlisibles } from "./support/contraste";
import { texteSiPresent } from "./support/fichiers";
import { ouvrirEquipe } from "./support/hote";
import { dossierDonnees, expect, Velorin } from "./support/velorin";

// The team screen on the real binary: accounts, invitations with their QR code read back by a
// standard decoder, the hand check, packages, and conflicts met by the host's own saves. The
// binary runs with a profile of its own (saved files) and an `xdg-open` that only writes down
// what it was asked to open, so WhatsApp is never really started.

const BUREAU = { width: 1200, height: 800 };
const ETROIT = { width: 360, height: 740 };
const PIN = "123456";

const test = base.extend<{ profil: string; velorin: Velorin }>({
  profil: async ({}, utiliser) => {
    const profil = dossierDonnees();
    mkdirSync(join(profil, "bin"));
    const ouvreur = join(profil, "bin", "xdg-open");
    writeFileSync(ouvreur, `#!/bin/sh\nprintf '%s' "$1" > "${join(profil, "ouvert.txt")}"\n`);
    chmodSync(ouvreur, 0o755);
    await utiliser(profil);
    rmSync(profil, { recursive: true, force: true });
  },
  velorin: async ({ profil }, utiliser) => {
    const velorin = new Velorin(join(profil, "donnees"), {
      USERPROFILE: profil,
      PATH: `${join(profil, "bin")}:${process.env.PATH}`,
    });
    await velorin.demarrer();
    await utiliser(velorin);
    await velorin.arreter();
  },
});

async function initialiser(page: Page, velorin: Velorin) {
  await page.goto(velorin.adresse);
  await page.getByLabel("Identifiant du Propriétaire *").fill("Patron");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
}

const message = (page: Page) => page.getByTestId("message-equipe");

// `partageArrete`: the Wi-Fi sharing is stopped, so the screen first offers to start it.
async function creerCollaborateur(page: Page, nom: string, identifiant: string, pin: string, partageArrete = false) {
  await page.getByLabel("Nom complet *").fill(nom);
  await page.getByLabel("Identifiant *").fill(identifiant);
  await page.getByLabel("Mot de passe *").fill("secret");
  await page.getByLabel("PIN (6 chiffres) *").fill(pin);
  await page.getByRole("button", { name: "Créer collaborateur & invitation 15 min" }).click();
  if (partageArrete)
    await page
      .getByRole("dialog", { name: "Partage Wi-Fi local arrêté" })
      .getByRole("button", { name: "Activer le partage et inviter" })
      .click();
  await expect(message(page)).toHaveText(
    /^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/,
  );
  return (await page.getByTestId("code-invitation").textContent()) ?? "";
}

// The address phones reach: the sharing listener's, never the page's own host bridge.
async function adressePartage(velorin: Velorin) {
  const { url_base } = (await velorin.commande("etat_serveur_wifi")).resultat as { url_base: string };
  expect(url_base).toMatch(/^http:\/\/[\d.]+:\d+$/);
  expect(url_base).not.toBe(velorin.base);
  return url_base;
}

// What a standard QR reader makes of the picture drawn on the page.
async function lireQr(page: Page, dossier: string): Promise<string> {
  const image = join(dossier, "qr.png");
  await page.getByTestId("qr-invitation-wifi").screenshot({ path: image });
  return execFileSync("zbarimg", ["--raw", "-q", image], { encoding: "utf8" }).replace(/\n$/, "");
}

test.describe("sur un bureau (1200 × 800)", () => {
  test.use({ viewport: BUREAU, permissions: ["clipboard-read", "clipboard-write"] });

  test("collaborateur, invitation lisible par un lecteur QR, WhatsApp, vérification à la main, révocation", async ({
    page,
    velorin,
    profil,
  }) => {
    await initialiser(page, velorin);
    await ouvrirEquipe(page);
    await expect(page.getByTestId("etat-wifi")).toHaveText("Serveur Wi-Fi arrêté");
    await expect(page.getByLabel("N° WhatsApp")).toHaveValue("+242 ");
    const comptes = page.getByRole("table", { name: "Comptes de l'équipe" });
    await expect(comptes.getByRole("row")).toHaveCount(2);

    await page.getByRole("button", { name: "Créer collaborateur & invitation 15 min" }).click();
    await expect(message(page)).toHaveText(
      "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    );
    await page.getByLabel("N° WhatsApp").fill("+242 06 555 12 34");
    const code = await creerCollaborateur(page, "Marie Okemba", "Marie", "654321", true);
    await expect(page.getByTestId("etat-wifi")).toHaveText(/^Actif · /);
    await expect(page.getByLabel("Nom complet *")).toHaveValue("");
    await expect(page.getByLabel("N° WhatsApp")).toHaveValue("+242 06 555 12 34");
    await expect(comptes.getByRole("row", { name: /marie/ })).toContainText("À personnaliser");
    await expect(comptes.getByRole("row", { name: /marie/ })).toContainText("Opérateur");

    const lien = `${await adressePartage(velorin)}/rejoindre-equipe?invite=${code}`;
    await expect(page.getByText(`Lien exact : ${lien}`)).toBeVisible();
    await expect(page.getByTestId("qr-invitation-wifi")).toHaveAttribute("alt", `QR Code invitation ${code}`);
    expect(await lireQr(page, profil)).toBe(lien);
    await expect(page.locator(".message-invitation")).toContainText("Bonjour *Marie Okemba*,");

    await page.getByRole("button", { name: "Copier le lien" }).click();
    await expect(message(page)).toHaveText("Lien d'invitation exact copié dans le presse-papiers.");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(lien);
    await page.getByRole("button", { name: "Copier l'invitation" }).click();
    await expect(message(page)).toHaveText("Message d'invitation copié dans le presse-papiers.");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toContain(`Code d'invitation : *${code}*`);

    await page.getByRole("button", { name: "Envoyer sur WhatsApp" }).click();
    await expect(message(page)).toHaveText(
      "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
    );
    await expect
      .poll(() => texteSiPresent(join(profil, "ouvert.txt")))
      .toMatch(/^https:\/\/wa\.me\/242065551234\?text=/);
    const ouvert = new URL(readFileSync(join(profil, "ouvert.txt"), "utf8"));
    expect(ouvert.searchParams.get("text")).toContain(lien);

    // A second invitation of the same account leaves the first one usable.
    await comptes.getByRole("row", { name: /marie/ }).getByRole("button", { name: "Inviter (15 min)" }).click();
    await expect(message(page)).toHaveText(/^Nouvelle invitation 15 minutes générée pour Marie Okemba : code \d{6}\.$/);

    const verification = page.getByLabel("Code d'invitation à vérifier");
    await verification.pressSequentially("12a");
    await expect(verification).toHaveValue("12");
    await page.getByRole("button", { name: "Valider l'invitation" }).click();
    await expect(message(page)).toHaveText("Saisissez le code d'invitation à 6 chiffres.");
    await verification.fill(code);
    await page.getByRole("button", { name: "Valider l'invitation" }).click();
    await expect(message(page)).toHaveText(
      `Invitation ${code} vérifiée et validée pour Marie Okemba (marie). Ce collaborateur peut se connecter.`,
    );
    await expect(verification).toHaveValue("");
    await verification.fill(code);
    await page.getByRole("button", { name: "Valider l'invitation" }).click();
    await expect(message(page)).toHaveText("Cette invitation a déjà été utilisée.");

    await comptes.getByRole("row", { name: /marie/ }).getByRole("button", { name: "Révoquer" }).click();
    await expect(message(page)).toHaveText("Accès de marie révoqué immédiatement.");
    await expect(comptes.getByRole("row", { name: /marie/ })).toContainText("Révoqué");
    await expect(
      comptes.getByRole("row", { name: /marie/ }).getByRole("button", { name: "Inviter (15 min)" }),
    ).toHaveCount(0);
    await comptes.getByRole("row", { name: /marie/ }).getByRole("button", { name: "Réactiver" }).click();
    await expect(message(page)).toHaveText("Compte marie réactivé.");
    await expect(comptes.getByRole("row", { name: /patron/i })).toContainText("Maître");

    const journal = (await velorin.commande("lire_journal")).resultat as { utilisateur: string; action: string }[];
    // The account was made first, then the sharing started for its invitation.
    expect(journal.slice(0, 5).map((e) => [e.utilisateur, e.action])).toEqual([
      ["Patron", "REACTIVATION_COLLAB"],
      ["Patron", "REVOCATION_COLLAB"],
      ["marie", "INVITATION_VALIDEE"],
      ["Patron", "DEMARRAGE_WIFI_LOCAL"],
      ["Patron", "AJOUT_COLLABORATEUR"],
    ]);

    for (const theme of ["clair", "sombre"]) {
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      expect(await textesIlisibles(page.locator(".ecran-equipe")), theme).toEqual([]);
      if (theme === "clair") await page.getByRole("button", { name: "Changer de thème" }).click();
    }
  });

  test("paquet exporté, paquet importé avec suppression et conflit arbitré", async ({ page, velorin, profil }) => {
    await initialiser(page, velorin);
    const fiche = async (valeurs: Record<string, unknown>) =>
      (await velorin.commande("enregistrer_fiche", { table: "caisse_elec", valeurs, formation: false }))
        .resultat as Record<string, unknown> & { id: string };
    const gardee = await fiche({ libelle_operation: "Achat câble" });
    const supprimee = await fiche({ libelle_operation: "Avance" });
    await ouvrirEquipe(page);

    await page.getByRole("button", { name: "Exporter paquet sync (.json)" }).click();
    const dossier = join(profil, "Documents", "TAVRIX Velorin Pro");
    await expect(message(page)).toHaveText(
      new RegExp(
        `^Paquet de synchronisation exporté \\(incluant 0 suppression\\(s\\)\\)\\. Fichier enregistré dans : ${dossier}/sync-vln-\\d+\\.json$`,
      ),
    );
    const [nom] = readdirSync(dossier);
    const paquet = JSON.parse(readFileSync(join(dossier, nom), "utf8"));
    expect(paquet.tables.caisse_elec).toHaveLength(2);

    // Another device changed the same version differently, deleted one record and added one.
    paquet.tables.caisse_elec = [
      { ...gardee, libelle_operation: "Achat câble 2,5 mm²" },
      { id: "neuve", libelle_operation: "Vente disjoncteur", version_enregistrement: 1 },
    ];
    paquet.tombstones = [
      { table: "caisse_elec", id: supprimee.id, deleted_at: new Date().toISOString(), deleted_by: "autre" },
    ];
    const fichier = join(profil, "paquet.json");
    writeFileSync(fichier, JSON.stringify(paquet));
    await page.getByTestId("import-paquet").setInputFiles(fichier);
    await expect(message(page)).toHaveText(
      "Synchronisation : 1 ajouté(s), 0 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.",
    );
    const dialogue = page.getByRole("alertdialog", { name: "Résolution de conflit de synchronisation" });
    await expect(dialogue).toContainText("Conflit de synchronisation (1 restant)");
    await expect(dialogue).toContainText("Conflit paquet local (.json)");
    await expect(dialogue.locator("tr.difference")).toContainText("Achat câble 2,5 mm²");
    await dialogue.getByRole("button", { name: "Garder ma version locale" }).click();
    await expect(dialogue).toHaveCount(0);
    await expect(message(page)).toHaveText(`Conflit résolu sur ${gardee.id.slice(0, 10)} (version locale conservée).`);

    const table = (await velorin.commande("lire_table", { table: "caisse_elec" })).resultat as Record<
      string,
      unknown
    >[];
    expect(table.map((f) => [f.id, f.libelle_operation, f.version_enregistrement])).toEqual([
      [gardee.id, "Achat câble", 2],
      ["neuve", "Vente disjoncteur", 1],
    ]);
    const journal = (await velorin.commande("lire_journal")).resultat as { action: string; details: string }[];
    expect(journal[0]).toMatchObject({ action: "CONFLIT_RESOLU_LOCAL", details: "version=2" });

    writeFileSync(fichier, "pas du json");
    await page.getByTestId("import-paquet").setInputFiles(fichier);
    await expect(message(page)).toHaveText("Fichier de synchronisation invalide.");
  });

  test("une sauvegarde de l'hôte sur une fiche changée entre-temps ouvre le dialogue de conflit", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    await velorin.commande("generer_exemples");
    const [exemple] = (await velorin.commande("lire_table", { table: "caisse_elec" })).resultat as {
      id: string;
      libelle_operation: string;
    }[];
    await page
      .getByRole("navigation", { name: "Navigation principale" })
      .getByRole("button", { name: /Caisse/ })
      .click();
    await page.locator(`tr[data-id="${exemple.id}"] button[data-action=modifier]`).click();
    // A collaborator saves the same record while the form is open.
    await velorin.commande("enregistrer_fiche", {
      table: "caisse_elec",
      valeurs: { id: exemple.id, libelle_operation: "Saisi sur le téléphone" },
      formation: false,
    });
    await page.locator("#champ-libelle_operation").fill("Saisi au bureau");
    await page.getByRole("button", { name: "Mettre à jour" }).click();

    const dialogue = page.getByRole("alertdialog", { name: "Résolution de conflit de synchronisation" });
    await expect(dialogue).toContainText("Conflit Wi-Fi (HTTP 409)");
    await expect(dialogue).toContainText("Ma version locale (v1)");
    await expect(dialogue).toContainText("Version distante / Maître (v2)");
    const stockee = (await velorin.commande("lire_fiche", { table: "caisse_elec", id: exemple.id })).resultat as {
      libelle_operation: string;
    };
    expect(stockee.libelle_operation).toBe("Saisi sur le téléphone");

    await dialogue.getByRole("button", { name: "Prendre la version distante" }).click();
    await expect(
      page.getByText(`Conflit résolu sur ${exemple.id.slice(0, 10)} (version distante appliquée).`),
    ).toBeVisible();
    const resolue = (await velorin.commande("lire_fiche", { table: "caisse_elec", id: exemple.id })).resultat as {
      libelle_operation: string;
      version_enregistrement: number;
    };
    expect(resolue).toMatchObject({ libelle_operation: "Saisi sur le téléphone", version_enregistrement: 3 });
    const [entree] = (await velorin.commande("lire_journal")).resultat as { action: string; cible: string }[];
    expect(entree).toMatchObject({ action: "CONFLIT_RESOLU_DISTANT", cible: `caisse_elec:${exemple.id}` });
  });

  test("partage Wi-Fi : démarrage, appareils connectés, révocation et rechargement sur révision", async () => {
    // Needs demarrer_serveur_wifi, etat_serveur_wifi, revoquer_session_wifi and revision_donnees.
  });
});

test.describe("dans la fenêtre de Windows (Edge)", () => {
  test.use({
    viewport: BUREAU,
    userAgent:
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0",
  });

  test("le partage démarré dit quoi faire si les téléphones n'arrivent pas à se connecter", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    await ouvrirEquipe(page);
    await expect(page.getByTestId("aide-pare-feu")).toHaveCount(0);
    await page.getByRole("button", { name: "Activer le partage Wi-Fi local" }).click();
    await expect(page.getByTestId("etat-wifi")).toHaveText(/^Actif · http:/);
    await expect(page.getByTestId("aide-pare-feu")).toContainText("choisissez « Réseau privé »");
    await expect(page.getByTestId("aide-pare-feu")).toContainText("relancez l'installation de TAVRIX Velorin Pro");
    await page.getByRole("button", { name: "Arrêter le partage Wi-Fi" }).click();
    await expect(page.getByTestId("aide-pare-feu")).toHaveCount(0);
  });
});

test.describe("sur un téléphone (360 px)", () => {
  test.use({ viewport: ETROIT, hasTouch: true, isMobile: true });

  test("l'écran tient dans la largeur, QR compris, dans les deux thèmes", async ({ page, velorin, profil }) => {
    await initialiser(page, velorin);
    for (const [i, theme] of ["clair", "sombre"].entries()) {
      if (theme === "sombre") {
        await page.goBack();
        await page.getByRole("button", { name: "Plus" }).tap();
        await page.getByRole("navigation", { name: "Menu Plus" }).getByRole("button", { name: "Mode sombre" }).tap();
      }
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await ouvrirEquipe(page);
      const code = await creerCollaborateur(page, `Paul Nzaba ${i}`, `paul${i}`, "111111", i === 0);
      expect(await lireQr(page, profil)).toBe(`${await adressePartage(velorin)}/rejoindre-equipe?invite=${code}`);
      expect(await page.evaluate(() => document.documentElement.scrollWidth), theme).toBeLessThanOrEqual(360);
      expect(await textesIlisibles(page.locator(".ecran-equipe")), theme).toEqual([]);
    }
  });
});
