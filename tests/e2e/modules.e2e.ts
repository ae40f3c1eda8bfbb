import { execFileSync } from "node:child_process";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import attendus from "../../frontend/src/modules/presentation/attendus-catalogue.json";
import { MODULES } from "../../frontend/src/catalogue/catalogue";
import { textesIlisibles } from "./support/contraste";
import { ouvrirModule } from "./support/modules";
import { expect, test, type Velorin } from "./support/velorin";

// The module screens driven in Debian's Chromium against the real binary and its SQLite file.

const BUREAU = { width: 1280, height: 800 };
const TELEPHONE = { width: 390, height: 844 };
const PIN = "123456";

async function initialiser(page: Page, velorin: Velorin) {
  await page.setViewportSize(BUREAU);
  await page.goto(velorin.adresse);
  await page.getByLabel("Identifiant du Propriétaire *").fill("Patron");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
}

const ecran = (page: Page) => page.locator(".ecran-module");
const champ = (page: Page, cle: string) => page.locator(`#champ-${cle}`);
const sousChamp = (page: Page, cle: string) => page.locator(`[data-cle=${cle}] .mod-erreur`);

function dateDuJour(): string {
  const d = new Date();
  return `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;
}

async function lireTable(velorin: Velorin, table: string) {
  const r = await velorin.commande("lire_table", { table });
  return r.resultat as Record<string, unknown>[];
}

function compterTombstones(velorin: Velorin): number {
  const sortie = execFileSync("sqlite3", [
    join(velorin.donnees, "tavrix_com_tavrix_velorin"),
    "SELECT json_array_length(donnees, '$.valeur') FROM meta WHERE cle = 'tombstones_sync'",
  ]);
  return Number(sortie.toString().trim() || 0);
}

test.describe("fiche chantier", () => {
  test("un nouveau chantier propose ses valeurs, recalcule en direct et s'enregistre", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await expect(champ(page, "numero_chantier")).toHaveValue(new RegExp(`^CHA-${new Date().getFullYear()}-\\d{4}$`));
    await expect(champ(page, "date_debut")).toHaveValue(dateDuJour());
    await expect(champ(page, "date_fin_prevue")).toHaveValue(dateDuJour());
    await expect(champ(page, "type_batiment")).toHaveValue("Maison / Villa neuve");
    await expect(champ(page, "montant_total")).toHaveValue("0 FCFA");

    await champ(page, "nom_client").fill("M. Gaston Mpika");
    await champ(page, "quantite").fill("2");
    await champ(page, "prix_unitaire").fill("100 000");
    await champ(page, "montant_verse").fill("250000");
    await expect(champ(page, "montant_total")).toHaveValue("200 000 FCFA");
    await expect(champ(page, "reste_a_payer")).toHaveValue("0 FCFA");
    await champ(page, "nom_client").focus();
    await expect(champ(page, "prix_unitaire")).toHaveValue("100 000");
    await champ(page, "prix_unitaire").focus();
    await expect(champ(page, "prix_unitaire")).toHaveValue("100000");

    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
    await expect(ecran(page).locator("tbody tr")).toHaveCount(1);
    await expect(ecran(page).locator("tbody")).toContainText("200 000 FCFA");
    const [fiche] = await lireTable(velorin, "chantiers_devis");
    expect(fiche).toMatchObject({
      nom_client: "M. Gaston Mpika",
      quantite: 2,
      prix_unitaire: 100000,
      montant_total: 200000,
      reste_a_payer: 0,
      est_exemple: false,
    });
  });

  test("dates masquées et vérifiées, montants lus, texte obligatoire refusé", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();

    const debut = champ(page, "date_debut");
    await debut.fill("");
    await debut.pressSequentially("29022025");
    await expect(debut).toHaveValue("29/02/2025");
    await champ(page, "nom_client").focus();
    await expect(sousChamp(page, "date_debut")).toHaveText("La date 29/02/2025 n'existe pas dans le calendrier.");

    await debut.fill("");
    await debut.focus();
    await page.keyboard.insertText("2026-11-20");
    await expect(debut).toHaveValue("20/11/2026");
    await champ(page, "nom_client").focus();
    await expect(sousChamp(page, "date_debut")).toHaveCount(0);

    await champ(page, "nom_client").fill("   ");
    await champ(page, "quantite").fill("1");
    await champ(page, "prix_unitaire").fill("12,50");
    await champ(page, "montant_verse").fill("0");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(sousChamp(page, "nom_client")).toHaveText("Le champ « Client / Propriétaire » est obligatoire.");
    expect(await lireTable(velorin, "chantiers_devis")).toHaveLength(0);

    await champ(page, "nom_client").fill("Boutique Mode Prestige");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
    const [fiche] = await lireTable(velorin, "chantiers_devis");
    expect(fiche).toMatchObject({ prix_unitaire: 1250, date_debut: "20/11/2026" });
  });

  test("une date se corrige au milieu, se remplace d'un geste et se réécrit par segment", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    const debut = champ(page, "date_debut");
    await debut.fill("25/11/2026");
    await debut.press("End");
    for (let i = 0; i < 5; i++) await debut.press("ArrowLeft");
    await debut.press("Backspace");
    await debut.press("2");
    await expect(debut).toHaveValue("25/12/2026");

    // A click into a prefilled date selects it whole, so what is typed replaces it.
    await champ(page, "nom_client").click();
    await debut.click();
    await page.keyboard.type("01022027");
    await expect(debut).toHaveValue("01/02/2027");

    // A double click on the month selects the month; typing rewrites it in place.
    const mois = await debut.evaluate((input: HTMLInputElement) => {
      const style = getComputedStyle(input);
      const mesure = document.createElement("canvas").getContext("2d")!;
      mesure.font = style.font;
      return {
        x: parseFloat(style.paddingLeft) + parseFloat(style.borderLeftWidth) + mesure.measureText("01/0").width,
        y: input.offsetHeight / 2,
      };
    });
    await debut.dblclick({ position: mois });
    await page.keyboard.type("03");
    await expect(debut).toHaveValue("01/03/2027");
  });

  test("le calendrier écrit la date choisie et se ferme sur Échap", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await champ(page, "date_debut").fill("15/03/2026");
    const bouton = page
      .locator("[data-cle=date_debut]")
      .getByTitle("Choisir dans le calendrier (sélection directe année / décennie)");
    await bouton.click();
    const panneau = page.getByRole("dialog", { name: "Calendrier" });
    await expect(panneau.getByLabel("Mois")).toHaveValue("3");
    await expect(panneau.getByLabel("Année").locator("option")).toHaveCount(131);
    await panneau.getByTitle("Avancer de 10 ans").click();
    await expect(panneau.getByLabel("Année")).toHaveValue("2036");
    await panneau.getByRole("button", { name: "9", exact: true }).click();
    await expect(champ(page, "date_debut")).toHaveValue("09/03/2036");
    await expect(panneau).toHaveCount(0);
    await bouton.click();
    await page.keyboard.press("Escape");
    await expect(panneau).toHaveCount(0);
  });

  test("une saisie abandonnée revient dans le formulaire suivant", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await champ(page, "nom_client").fill("Cabinet Comptable Horizon");
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await expect(page.getByRole("dialog", { name: "Modifications non enregistrées" })).toBeVisible();
    await page.getByRole("button", { name: "Abandonner" }).click();
    await page.getByRole("button", { name: "Nouveau" }).click();
    await expect(champ(page, "nom_client")).toHaveValue("Cabinet Comptable Horizon");
    expect(await page.evaluate(() => localStorage.getItem("tavrix-draft-module1-op"))).toContain(
      "Cabinet Comptable Horizon",
    );
  });
});

test.describe("refus", () => {
  test("un PIN erroné et un enregistrement refusé s'affichent en français, console sans erreur", async ({
    page,
    velorin,
  }) => {
    const erreurs: string[] = [];
    page.on("console", (message) => message.type() === "error" && erreurs.push(message.text()));
    page.on("pageerror", (erreur) => erreurs.push(erreur.message));
    await initialiser(page, velorin);

    await page.getByRole("button", { name: "Verrouiller la session" }).click();
    await page.getByLabel("Code PIN (6 chiffres) *").fill("654321");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await expect(page.getByText("Code PIN incorrect. Veuillez réessayer.")).toBeVisible();
    await page.getByLabel("Code PIN (6 chiffres) *").fill(PIN);
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();

    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    await champ(page, "nom_client").fill("M. Gaston Mpika");
    await champ(page, "quantite").fill("2");
    await champ(page, "prix_unitaire").fill("100000");
    await champ(page, "montant_verse").fill("250000");
    // Locked behind the page's back: the core refuses the save.
    expect((await velorin.commande("verrouiller")).ok).toBe(true);
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(
      page.getByText("Session verrouillée : déverrouillez l'application avec votre code PIN."),
    ).toBeVisible();
    expect(erreurs).toEqual([]);
  });
});

test.describe("liste", () => {
  test("exemples et fiche réelle : indicateurs, totaux, recherche, tri, suppression", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    expect((await velorin.commande("generer_exemples")).resultat).toBe(15);
    await velorin.commande("enregistrer_fiche", {
      table: "chantiers_devis",
      formation: false,
      valeurs: {
        numero_chantier: "CHA-2027-0001",
        date_debut: "05/01/2027",
        date_fin_prevue: "10/01/2027",
        nom_client: "Villa Kintélé",
        type_batiment: "Maison / Villa neuve",
        travaux_prevus: "Pose tableau & disjoncteurs",
        quantite: 2,
        prix_unitaire: 100000,
        montant_total: 200000,
        montant_verse: 250000,
        reste_a_payer: 0,
        mode_paiement: "Espèces",
        statut: "Devis validé / Saignées",
        observations: "",
        est_exemple: false,
      },
    });
    await ouvrirModule(page, "module1");
    const cartes = ecran(page).locator(".mod-carte-valeur");
    await expect(cartes).toHaveText(["200 000 FCFA", "0 FCFA", "1", "1"]);
    await expect(ecran(page).locator(".mod-compte")).toHaveText("4 éléments");
    const dates = ecran(page).locator("tbody tr td:nth-child(3)");
    await expect(dates).toHaveText(["05/01/2027", "28/11/2026", "27/11/2026", "25/11/2026"]);
    await expect(ecran(page).locator("thead")).toContainText("Date début chantier [Z-A]");
    await expect(ecran(page).locator("tbody tr").first()).not.toContainText("EXEMPLE");
    await expect(ecran(page).locator("tbody tr").nth(1)).toContainText("EXEMPLE");

    await page.setViewportSize(TELEPHONE);
    await expect(ecran(page).locator("table.telephone thead")).toContainText("Date ▼");
    await expect(ecran(page).locator(".mod-totaux")).toContainText("Total (4)");
    await expect(ecran(page).locator(".mod-totaux")).toContainText("1 020 000 FCFA");
    await ecran(page).locator("tbody tr").first().getByRole("button", { name: "Actions" }).click();
    const feuille = page.getByRole("dialog", { name: "CHA-2027-0001" });
    await expect(feuille.getByRole("button")).toHaveText([
      "Retour",
      "Fermer",
      "Ouvrir la fiche détaillée",
      "Modifier l'enregistrement",
      "Consulter / PDF A4 interne",
      "Imprimer A4",
      "Supprimer",
    ]);
    await feuille.getByRole("button", { name: "Fermer" }).click();
    await page.setViewportSize(BUREAU);

    await ouvrirModule(page, "module2");
    await page.getByPlaceholder("Rechercher…").fill("electrique");
    await expect(ecran(page).locator("tbody tr")).toHaveCount(1);
    await expect(ecran(page).locator("tbody")).toContainText("Tableau Électrique");
    await expect(ecran(page).locator(".mod-compte")).toHaveText("1 élément (exemples)");
    await page.getByLabel("Filtrer par statut").selectOption("Archivé");
    await expect(page.getByText("Aucun résultat ne correspond à votre recherche ou à vos filtres.")).toBeVisible();

    await ouvrirModule(page, "module5");
    for (const n of [1, 2]) {
      await velorin.commande("enregistrer_fiche", {
        table: "caisse_elec",
        formation: false,
        valeurs: {
          numero_piece: `CAI-2026-000${n}`,
          date_operation: "01/12/2026",
          type_operation: "Avance / Solde chantier électrique",
          libelle_operation: `Acompte ${n}`,
          mode_paiement: "Wave",
          montant_entree: 1000 * n,
          montant_sortie: 0,
          statut: "À pointer",
          observations: "",
        },
      });
    }
    await ouvrirModule(page, "module1");
    await ouvrirModule(page, "module5");
    await expect(ecran(page).locator("tbody tr")).toHaveCount(5);
    const journalAvant = ((await velorin.commande("lire_journal")).resultat as unknown[]).length;
    const tombstonesAvant = compterTombstones(velorin);
    await page.getByLabel("Tout sélectionner").check();
    await page.getByRole("button", { name: "Supprimer (5)" }).click();
    await expect(page.getByRole("dialog", { name: "Confirmer la suppression" })).toContainText(
      "Voulez-vous supprimer définitivement 5 élément(s) sélectionné(s) ? Cette opération est enregistrée dans le journal d'audit SHA-256.",
    );
    await page.getByRole("button", { name: "Confirmer la suppression" }).click();
    await expect(page.getByText("5 élément(s) supprimé(s) définitivement.")).toBeVisible();
    await expect(
      page.getByText("Aucun élément enregistré dans Caisse chantiers, achats câbles, aides et bénéfice."),
    ).toBeVisible();
    expect(((await velorin.commande("lire_journal")).resultat as unknown[]).length).toBe(journalAvant + 1);
    expect(compterTombstones(velorin) - tombstonesAvant).toBe(5);
  });

  test("les actions restent en vue à 1200 × 800, rien ne défile de côté sur téléphone", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await velorin.commande("generer_exemples");
    const sansDefilementLateral = () =>
      page.evaluate(() => {
        const boites = [...document.querySelectorAll(".mod-liste, .mod-defilement-horizontal")];
        return (
          document.documentElement.scrollWidth <= innerWidth && boites.every((b) => b.scrollWidth <= b.clientWidth)
        );
      });
    for (const module of MODULES) {
      await page.setViewportSize({ width: 1200, height: 800 });
      await ouvrirModule(page, module.id);
      const premiere = ecran(page).locator("tbody tr").first();
      await expect(premiere.getByRole("button", { name: "Ouvrir" })).toBeInViewport({ ratio: 1 });
      expect(await sansDefilementLateral(), module.id).toBe(true);

      await page.setViewportSize({ width: 360, height: 640 });
      await expect(ecran(page).locator("table.telephone")).toBeVisible();
      await expect(premiere).toBeInViewport({ ratio: 1 });
      await expect(premiere.getByRole("button", { name: "Actions" })).toBeInViewport({ ratio: 1 });
      expect(await sansDefilementLateral(), `${module.id} à 360 px`).toBe(true);
    }

    await page.setViewportSize(TELEPHONE);
    const plus = await page.getByRole("button", { name: "Nouveau" }).boundingBox();
    expect(plus!.width).toBeLessThanOrEqual(56);
    expect(plus!.height).toBeLessThanOrEqual(56);
    expect((await page.getByPlaceholder("Rechercher…").boundingBox())!.width).toBeGreaterThanOrEqual(200);

    // A click anywhere on a row of the wide table opens its sheet.
    await page.setViewportSize(BUREAU);
    await ecran(page).locator("tbody tr").first().locator("td[data-col]").nth(1).click();
    await expect(page.getByRole("heading", { name: /^Fiche Opération caisse — / })).toBeVisible();
  });

  test("une longue caisse ne dessine que les lignes en vue ; chacune s'atteint et la place revient", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    const NOMBRE = 300;
    const piece = (i: number) => `CAI-2026-${String(i).padStart(4, "0")}`;
    for (let debut = 0; debut < NOMBRE; debut += 4) {
      await Promise.all(
        [0, 1, 2, 3].map((k) =>
          velorin.commande("enregistrer_fiche", {
            table: "caisse_elec",
            formation: false,
            valeurs: {
              numero_piece: piece(debut + k),
              date_operation: "01/12/2026",
              type_operation: "Avance / Solde chantier électrique",
              libelle_operation: `Acompte ${debut + k}`,
              mode_paiement: "Wave",
              montant_entree: 1000,
              montant_sortie: 0,
              statut: "À pointer",
              observations: "",
            },
          }),
        ),
      );
    }
    await ouvrirModule(page, "module5");
    await expect(ecran(page).locator(".mod-compte")).toHaveText(`${NOMBRE} éléments`);
    await ecran(page).locator("th", { hasText: "N° pièce caisse" }).click();
    const lignes = ecran(page).locator("tbody tr[data-id]");
    await expect(lignes.first()).toContainText(piece(0));
    expect(await lignes.count()).toBeLessThan(60);

    // The last record is reached by scrolling, opens its sheet, and the list comes back where it was.
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const derniere = ecran(page).locator("tbody tr", { hasText: piece(NOMBRE - 1) });
    await expect(derniere).toBeInViewport();
    expect(await lignes.count()).toBeLessThan(60);
    await derniere.getByRole("button", { name: "Ouvrir" }).click();
    await expect(page.getByRole("heading", { name: `Fiche Opération caisse — ${piece(NOMBRE - 1)}` })).toBeVisible();
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await expect(derniere).toBeInViewport();

    // The keyboard walks on past the rows first drawn.
    await page.evaluate(() => window.scrollTo(0, 0));
    await ecran(page)
      .getByLabel(`Sélectionner ${piece(0)}`)
      .focus();
    // Three stops a row (box, "Ouvrir", pencil): 120 presses lead forty rows down.
    for (let i = 0; i < 120; i++) await page.keyboard.press("Tab");
    await expect(page.locator(":focus")).toBeInViewport();
    const ligneFocalisee = await page.evaluate(() => document.activeElement?.closest("tr[data-id]")?.textContent ?? "");
    expect(ligneFocalisee).toContain(piece(40));
  });

  test("un lecteur ne voit ni création ni modification", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await velorin.commande("enregistrer_fiche", {
      table: "chantiers_devis",
      formation: false,
      valeurs: {
        numero_chantier: "CHA-2026-0042",
        date_debut: "02/12/2026",
        nom_client: "M. Mpika",
        statut: "Tirage câbles en cours",
      },
    });
    const cree = await velorin.commande("creer_collaborateur", {
      nom_complet: "Rufin Makaya",
      identifiant: "rufin",
      mot_de_passe: "motdepasse-solide",
      pin: "654321",
      role: "lecteur",
      telephone_whatsapp: "",
    });
    expect(cree.ok).toBe(true);
    await velorin.commande("verrouiller");
    await page.reload();
    await page.getByRole("combobox", { name: "Compte *" }).selectOption("rufin");
    await page.getByLabel("Code PIN (6 chiffres) *").fill("654321");
    await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
    await ouvrirModule(page, "module1");
    await expect(ecran(page).locator(".mod-compte")).toHaveText("1 élément · Lecture seule");
    await expect(page.getByRole("button", { name: "Nouveau" })).toHaveCount(0);
    await expect(ecran(page).getByRole("button", { name: "Modifier" })).toHaveCount(0);
    await ecran(page).getByRole("button", { name: "Ouvrir" }).first().click();
    await expect(ecran(page).getByRole("button", { name: "Supprimer" })).toHaveCount(0);
    await expect(ecran(page).getByRole("button", { name: "Modifier" })).toHaveCount(0);
  });
});

test.describe("présentation des formulaires", () => {
  test("libellés et largeurs des cinq modules, paires sur téléphone", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    const paires: string[][] = [];
    for (const module of MODULES) {
      await page.setViewportSize(BUREAU);
      await ouvrirModule(page, module.id);
      await page.getByRole("button", { name: "Nouveau" }).click();
      await expect(page.locator(".mod-champs.large")).toBeVisible();
      const libelles = attendus.libelles[module.id as keyof typeof attendus.libelles] as Record<string, string>;
      const lignes = attendus.lignes[module.id as keyof typeof attendus.lignes] as Record<string, number>[];
      for (const [cle, libelle] of Object.entries(libelles)) {
        await expect(page.locator(`[data-cle=${cle}] label`)).toHaveText(libelle);
      }
      const vues = await page.locator(".mod-ligne").evaluateAll((ls) =>
        ls.map((l) =>
          Object.fromEntries(
            // Each field's drawn share of its row, in per cent.
            [...l.querySelectorAll<HTMLElement>("[data-cle]")].map((c) => [
              c.dataset.cle,
              Math.round((c.getBoundingClientRect().width / l.getBoundingClientRect().width) * 100),
            ]),
          ),
        ),
      );
      expect(vues).toEqual(lignes);

      await page.setViewportSize(TELEPHONE);
      // The form redraws for the new width on its own time: read the pairs once it has.
      await expect(page.locator(".mod-champs.etroit")).toBeVisible();
      const demi = await page
        .locator(".mod-champ.demi")
        .evaluateAll((cs) => cs.map((c) => (c as HTMLElement).dataset.cle!));
      for (let i = 0; i < demi.length; i += 2) paires.push([module.id, demi[i], demi[i + 1]]);
      await page.getByRole("button", { name: "Annuler" }).last().click();
    }
    expect(paires).toEqual(attendus.pairesTelephone);
  });
});

test.describe("préférences et largeurs des formulaires", () => {
  test("à 1200 × 800, les saisies d'une même ligne sont alignées, quels que soient leurs libellés", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    await page.setViewportSize({ width: 1200, height: 800 });
    for (const module of MODULES) {
      await ouvrirModule(page, module.id);
      await page.getByRole("button", { name: "Nouveau" }).click();
      await expect(page.locator(".mod-champs.large")).toBeVisible();
      // Per row, the distinct tops of its inputs: one each (a wrapping label once pushed its input down).
      const hauts = await page
        .locator(".mod-ligne")
        .evaluateAll((lignes) =>
          lignes.map((l) => [
            ...new Set(
              [...l.querySelectorAll<HTMLElement>("[data-cle]")].map((c) =>
                Math.round(c.querySelector(`#champ-${c.dataset.cle}`)!.getBoundingClientRect().top),
              ),
            ),
          ]),
        );
      expect(
        hauts.filter((h) => h.length !== 1),
        module.id,
      ).toEqual([]);
      await page.getByRole("button", { name: "Annuler" }).last().click();
    }
  });

  test("la hauteur et l'écart choisis dans les paramètres s'appliquent aux fiches", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    await page.getByRole("button", { name: "Paramètres" }).click();
    for (const [reglage, attendu] of [
      ["Hauteur", "Hauteur (56 px)"],
      ["Écart libellé", "Écart libellé (16 px)"],
    ]) {
      await page.getByLabel(new RegExp(`^${reglage} \\(`)).focus();
      await page.keyboard.press("End");
      await expect(page.getByText(attendu)).toBeVisible();
    }
    await ouvrirModule(page, "module1");
    await page.getByRole("button", { name: "Nouveau" }).click();
    const hauteurs = await page
      .locator(".mod-formulaire")
      .locator("input.mod-saisie, select.mod-saisie")
      .evaluateAll((es) => es.map((e) => e.getBoundingClientRect().height));
    expect(new Set(hauteurs)).toEqual(new Set([56]));
    const ecart = await page
      .locator("[data-cle=nom_client]")
      .evaluate(
        (c) =>
          c.querySelector("input")!.getBoundingClientRect().top -
          c.querySelector(".mod-champ-entete")!.getBoundingClientRect().bottom,
      );
    expect(ecart).toBe(16);
  });

  test("sur tablette comme sur bureau, chaque valeur d'une fiche se lit en entier", async ({ page, velorin }) => {
    await initialiser(page, velorin);
    for (const module of MODULES) {
      await page.setViewportSize(BUREAU);
      await ouvrirModule(page, module.id);
      await page.getByRole("button", { name: "Nouveau" }).click();
      for (const largeur of [768, 848, 1024]) {
        await page.setViewportSize({ width: largeur, height: 800 });
        // The form follows its new width on the next frames: wait until nothing is cut.
        const coupees = () =>
          page.locator(".mod-formulaire input.mod-saisie").evaluateAll((saisies) => {
            const mesure = document.createElement("canvas").getContext("2d")!;
            return (saisies as HTMLInputElement[])
              .filter((s) => {
                const style = getComputedStyle(s);
                mesure.font = style.font;
                return (
                  mesure.measureText(s.value).width >
                  s.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
                );
              })
              .map((s) => s.id);
          });
        await expect.poll(coupees, { message: `${module.id} à ${largeur} px` }).toEqual([]);
      }
      await page.getByRole("button", { name: "Annuler" }).click();
    }
  });
});

test.describe("thème sombre", () => {
  test("chaque texte des listes, d'un formulaire et d'une fiche se lit (contraste ≥ 4,5)", async ({
    page,
    velorin,
  }) => {
    await initialiser(page, velorin);
    await velorin.commande("generer_exemples");
    await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    for (const module of MODULES) {
      await ouvrirModule(page, module.id);
      await expect(ecran(page).locator("tbody tr")).toHaveCount(3);
      expect(await textesIlisibles(ecran(page)), `liste ${module.id}`).toEqual([]);
    }

    // Then a selected row, a sheet, a form with its errors and its calendar.
    await ouvrirModule(page, "module1");
    await ecran(page).locator("tbody input[type=checkbox]").first().check();
    await expect(page.getByRole("button", { name: "Supprimer (1)" })).toBeVisible();
    expect(await textesIlisibles(ecran(page)), "ligne choisie").toEqual([]);
    await ecran(page).getByRole("button", { name: "Ouvrir" }).first().click();
    await expect(ecran(page).locator(".mod-fiche")).toBeVisible();
    expect(await textesIlisibles(ecran(page)), "fiche").toEqual([]);
    await page.getByRole("button", { name: "Retour à la liste" }).click();

    await page.getByRole("button", { name: "Nouveau" }).click();
    await champ(page, "nom_client").fill("");
    await champ(page, "date_fin_prevue").fill("31/04/2026");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(sousChamp(page, "nom_client")).toBeVisible();
    await page
      .locator("[data-cle=date_debut]")
      .getByTitle("Choisir dans le calendrier (sélection directe année / décennie)")
      .click();
    await expect(page.getByRole("dialog", { name: "Calendrier" })).toBeVisible();
    expect(await textesIlisibles(ecran(page)), "formulaire").toEqual([]);
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Annuler" }).click();
    await page.getByRole("button", { name: "Abandonner" }).click();

    await page.setViewportSize(TELEPHONE);
    await expect(ecran(page).locator("table.telephone")).toBeVisible();
    await page.getByRole("button", { name: /^Outils/ }).click();
    expect(await textesIlisibles(ecran(page)), "liste et outils sur téléphone").toEqual([]);
    await page.getByRole("button", { name: /^Outils/ }).click();
    await ecran(page).locator("tbody tr").first().getByRole("button", { name: "Actions" }).click();
    await expect(page.getByRole("dialog")).toBeVisible();
    expect(await textesIlisibles(page.getByRole("dialog")), "feuille d'actions").toEqual([]);
  });
});
