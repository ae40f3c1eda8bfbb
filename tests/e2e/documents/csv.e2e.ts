import { readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { creerFiches, dossierDocuments, expect, lireTable, message, ouvrirModule, ouvrirPage, test } from "./outils";

// CSV export and import from a module's list tools, in Chromium against the real binary.

test.describe("CSV", () => {
  test("un export réimporté recrée les fiches avec leurs totaux recalculés", async ({ page, velorin, profil }) => {
    await creerFiches(velorin, "chantiers_devis", [
      {
        numero_chantier: "CHA-1",
        nom_client: 'Hôtel "Le Palmier"; annexe',
        quantite: 2,
        prix_unitaire: 150000,
        montant_total: 300000,
      },
      { numero_chantier: "CHA-2", nom_client: "=HYPERLINK()", quantite: 3, prix_unitaire: 1000, montant_total: 3000 },
    ]);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByTestId("csv-export-module1").click();
    await expect(message(page)).toContainText("2 ligne(s) CSV exportée(s). Fichier enregistré dans : ");

    const [nom] = readdirSync(dossierDocuments(profil));
    expect(nom).toMatch(/^module1-\d\d-\d\d-\d{4}\.csv$/);
    const chemin = join(dossierDocuments(profil), nom);
    const texte = readFileSync(chemin, "utf8");
    expect(texte.startsWith("\uFEFFN° devis / chantier;Date début chantier;")).toBe(true);
    expect(texte).toContain(';"Hôtel ""Le Palmier""; annexe";');
    expect(texte).toContain(";'=HYPERLINK();");
    // A wrong total in the file: the import recomputes it from quantity and unit price.
    writeFileSync(chemin, texte.replace(";300000;", ";999;"));

    await page.getByTestId("csv-import-module1").setInputFiles(chemin);
    await expect(message(page)).toHaveText("2 ligne(s) importée(s) depuis le fichier CSV.");
    await expect(page.locator(".mod-compte")).toHaveText("4 éléments");
    const fiches = await lireTable(velorin, "chantiers_devis");
    const palmier = fiches.filter((f) => f.numero_chantier === "CHA-1");
    expect(palmier.map((f) => [f.nom_client, f.montant_total])).toEqual([
      ['Hôtel "Le Palmier"; annexe', 300000],
      ['Hôtel "Le Palmier"; annexe', 300000],
    ]);
    expect(fiches.filter((f) => f.nom_client === "=HYPERLINK()")).toHaveLength(2);
  });

  test("nombres lus à la française, clés en en-tête, fichier sans données", async ({ page, velorin, profil }) => {
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module5");
    const fichier = join(profil, "caisse.csv");
    writeFileSync(fichier, 'libelle_operation,montant_entree,montant_sortie\r\nAcompte,"1 250,50",abc\r\n');
    await page.getByTestId("csv-import-module5").setInputFiles(fichier);
    await expect(message(page)).toHaveText("1 ligne(s) importée(s) depuis le fichier CSV.");
    const [fiche] = await lireTable(velorin, "caisse_elec");
    expect(fiche).toMatchObject({
      libelle_operation: "Acompte",
      montant_entree: 1250.5,
      montant_sortie: 0,
      est_exemple: false,
    });
    expect(fiche.numero_piece).toMatch(/^CAI-\d{4}-\d{4}$/);

    writeFileSync(fichier, "\uFEFFlibelle_operation;montant_entree\r\n");
    await page.getByTestId("csv-import-module5").setInputFiles(fichier);
    await expect(message(page)).toHaveText("Le fichier CSV ne contient aucune donnée à importer.");
    await expect(page.getByTestId("csv-export-module5")).toBeEnabled();
    await page.getByPlaceholder("Rechercher…").fill("introuvable");
    await expect(page.getByTestId("csv-export-module5")).toBeDisabled();
  });

  test("fichier fait à la main : formules, apostrophes, saut de ligne entre guillemets, BOM, en-têtes inconnus", async ({
    page,
    velorin,
    profil,
  }) => {
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module5");
    const fichier = join(profil, "caisse.csv");
    writeFileSync(
      fichier,
      "\uFEFFnumero_piece;Motif & chantier;observations;colonne inconnue\r\n" +
        'CAI-1;\t=1+1;"reçu 12\r\nchantier Nord";x\r\n' +
        "CAI-2;'bonjour;''=SOMME(A1);y\r\n" +
        "\r\n" +
        'CAI-3;"\'\t@cmd";;z',
    );
    await page.getByTestId("csv-import-module5").setInputFiles(fichier);
    await expect(message(page)).toHaveText("3 ligne(s) importée(s) depuis le fichier CSV.");
    // By their number: the store's order of records is not what this test is about.
    const parNumero = (fiches: Record<string, unknown>[]) =>
      fiches
        .map((f) => [f.numero_piece, f.libelle_operation, f.observations])
        .sort((a, b) => String(a[0]).localeCompare(String(b[0])));
    const fiches = await lireTable(velorin, "caisse_elec");
    expect(parNumero(fiches)).toEqual([
      ["CAI-1", "=1+1", "reçu 12\r\nchantier Nord"],
      ["CAI-2", "'bonjour", "'=SOMME(A1)"],
      ["CAI-3", "\t@cmd", ""],
    ]);

    // The export protects what a spreadsheet would run, TAB and CR included, and reads back the same.
    await page.getByTestId("csv-export-module5").click();
    await expect(message(page)).toContainText("3 ligne(s) CSV exportée(s). Fichier enregistré dans : ");
    const [nom] = readdirSync(dossierDocuments(profil));
    const texte = readFileSync(join(dossierDocuments(profil), nom), "utf8");
    expect(texte).toContain(";'\t@cmd;");
    expect(texte).toContain(";''=SOMME(A1)");
    await page.getByTestId("csv-import-module5").setInputFiles(join(dossierDocuments(profil), nom));
    await expect(message(page)).toHaveText("3 ligne(s) importée(s) depuis le fichier CSV.");
    const toutes = await lireTable(velorin, "caisse_elec");
    const relues = toutes.filter((f) => !fiches.some((g) => g.id === f.id));
    expect(parNumero(relues)).toEqual(parNumero(fiches));

    writeFileSync(fichier, "Date;Montant\r\n01/12/2026;5000");
    await page.getByTestId("csv-import-module5").setInputFiles(fichier);
    await expect(message(page)).toHaveText(
      "Aucune colonne de ce fichier CSV ne correspond à un champ du module : les en-têtes attendus sont « N° pièce caisse », « Date opération », « Type opération », « Motif & chantier », « Mode paiement », « Entrée caisse », « Sortie / Dépense », « Validation », « Référence reçu / chantier » (ou les clés des champs).",
    );
    expect(await lireTable(velorin, "caisse_elec")).toHaveLength(6);
  });

  test("50 000 lignes : l'import montre son avancement et finit, l'export les écrit toutes", async ({
    page,
    velorin,
    profil,
  }) => {
    test.setTimeout(240_000);
    const lignes = ["numero_piece;libelle_operation;montant_entree"];
    for (let i = 1; i <= 50_000; i++) lignes.push(`CAI-${i};Opération ${i} « chantier »;${i}`);
    const fichier = join(profil, "caisse.csv");
    // Over the bridge's 4 MiB a request: the file goes in pieces.
    writeFileSync(fichier, lignes.join("\r\n"));
    expect(statSync(fichier).size).toBeGreaterThan(2 * 1024 * 1024);
    await ouvrirPage(page, velorin);
    await ouvrirModule(page, "module5");
    // Every text the message takes is noted: the import may show its progress and end between
    // two looks of the test.
    await page.evaluate(() => {
      const vus: string[] = [];
      (window as unknown as { messagesVus: string[] }).messagesVus = vus;
      new MutationObserver(() => {
        const texte = document.querySelector(".mod-message span")?.textContent;
        if (texte && vus.at(-1) !== texte) vus.push(texte);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await page.getByTestId("csv-import-module5").setInputFiles(fichier);
    await expect(message(page)).toHaveText("50000 ligne(s) importée(s) depuis le fichier CSV.", { timeout: 120_000 });
    const vus = await page.evaluate(() => (window as unknown as { messagesVus: string[] }).messagesVus);
    expect(
      vus.some((texte) => /^Import CSV en cours : \d+ \/ 50000 ligne\(s\)…$/.test(texte)),
      vus.join(" | "),
    ).toBe(true);
    await expect(page.locator(".mod-compte")).toHaveText("50000 éléments", { timeout: 30_000 });

    await page.getByTestId("csv-export-module5").click();
    await expect(message(page)).toContainText("50000 ligne(s) CSV exportée(s). Fichier enregistré dans : ", {
      timeout: 60_000,
    });
    const [nom] = readdirSync(dossierDocuments(profil));
    const texte = readFileSync(join(dossierDocuments(profil), nom), "utf8").split("\r\n");
    expect(texte).toHaveLength(50_001);
    // In the list's order: every line once.
    const numeros = new Set(texte.slice(1).map((l) => l.split(";")[0]));
    expect(numeros.size).toBe(50_000);
    expect(numeros.has("CAI-50000")).toBe(true);
    expect(texte.find((l) => l.startsWith("CAI-50000;"))).toContain(";Opération 50000 « chantier »;");
  });

  test("un lecteur n'a pas l'import", async ({ page, velorin }) => {
    await velorin.commande("creer_collaborateur", {
      nom_complet: "Rufin Makaya",
      identifiant: "rufin",
      mot_de_passe: "motdepasse-solide",
      pin: "654321",
      role: "lecteur",
      telephone_whatsapp: "",
    });
    await velorin.commande("verrouiller");
    await page.goto(velorin.adresse);
    await page.getByRole("combobox", { name: "Compte *" }).selectOption("rufin");
    await page.getByLabel("Code PIN (6 chiffres) *").fill("654321");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await ouvrirModule(page, "module1");
    await expect(page.getByTestId("csv-export-module1")).toBeVisible();
    await expect(page.getByTestId("csv-import-module1")).toHaveCount(0);
  });
});
