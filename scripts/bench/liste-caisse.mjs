// Benchmark of the module list with a long cash book, in Debian's Chromium against the real
// binary: opening the module to a drawn list, first after the page is loaded (every record
// crosses from the core) then again from the dashboard (the page's copy is still current), one
// search keystroke to the updated list, one header click to the re-sorted list. Each figure is the median of several runs, timed inside
// the page between performance marks, up to the frame painted after the change.
// Given an earlier binary, it runs on a copy of the same records and the two are measured in
// turn, round after round, so that the machine's other work weighs on both alike.
//
//   node scripts/bench/liste-caisse.mjs [nombre de fiches, 10000] [répétitions, 7] [binaire à comparer]
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { LANCEMENT_CHROMIUM } from "../chromium.mjs";
import { demarrer, client } from "./velorin-hote.mjs";

const NOMBRE = Number(process.argv[2] ?? 10000);
const TOURS = Number(process.argv[3] ?? 7);
const COMPARE = process.argv[4];
const CAISSE = "Caisse chantiers, achats câbles, aides et bénéfice";
const ACCUEIL = "Accueil";

const TYPES = [
  "Avance / Solde chantier électrique",
  "Achat câbles, gaines & disjoncteurs",
  "Paie aides-électriciens & apprentis",
  "Transport chantier & consommables",
];
const MODES = ["Espèces", "MTN Mobile Money", "Airtel Money", "Wave", "Virement bancaire"];
const STATUTS = ["Validé", "À pointer", "Justificatif en attente"];

function operation(i) {
  const deux = (n) => String(n).padStart(2, "0");
  return {
    numero_piece: `CAI-${2016 + (i % 11)}-${String(i).padStart(5, "0")}`,
    date_operation: `${deux((i % 28) + 1)}/${deux((i % 12) + 1)}/${2016 + (i % 11)}`,
    type_operation: TYPES[i % TYPES.length],
    libelle_operation: `Chantier ${(i * 7919) % 1000} — opération ${i}`,
    mode_paiement: MODES[i % MODES.length],
    montant_entree: (i * 3571) % 500000,
    montant_sortie: (i * 1237) % 200000,
    statut: STATUTS[i % STATUTS.length],
    observations: i % 3 ? "" : `Reçu n° ${i}`,
  };
}

async function remplir(commande) {
  let suivant = 0;
  const ouvrier = async () => {
    while (suivant < NOMBRE) {
      const i = suivant++;
      await commande("enregistrer_fiche", { table: "caisse_elec", valeurs: operation(i), formation: false });
    }
  };
  await Promise.all([ouvrier(), ouvrier(), ouvrier(), ouvrier()]);
}

// Runs inside the page: one timed step, from the action to the frame painted after the change.
async function mesurer(page, etape) {
  return page.evaluate(
    async ({ etape, caisse, accueil }) => {
      const peint = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
      const attendre = (condition) =>
        new Promise((ok) => {
          if (condition()) return ok();
          const observateur = new MutationObserver(() => condition() && (observateur.disconnect(), ok()));
          observateur.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
        });
      const bouton = (nom) => [...document.querySelectorAll("nav button")].find((b) => b.textContent.trim() === nom);
      const compte = () => document.querySelector(".ecran-module .mod-compte")?.textContent;
      if (etape === "ouverture") {
        bouton(accueil).click();
        await attendre(() => !document.querySelector(".ecran-module"));
        await peint();
        performance.mark("debut");
        bouton(caisse).click();
        await attendre(() => document.querySelector(".ecran-module[data-module=module5] tbody tr"));
      } else if (etape === "frappe") {
        // The text before the keystroke is typed untimed; the keystroke filters all records again.
        const recherche = document.querySelector(".ecran-module input[type=search]");
        const saisir = (texte, data) => {
          recherche.value = texte;
          recherche.dispatchEvent(new InputEvent("input", { bubbles: true, data, inputType: "insertText" }));
        };
        saisir("opération 12", "2");
        await peint();
        await peint();
        const avant = compte();
        performance.mark("debut");
        saisir("opération 123", "3");
        await attendre(() => compte() !== avant);
      } else {
        const entete = [...document.querySelectorAll(".ecran-module th")].find((t) =>
          t.textContent.startsWith("Motif & chantier"),
        );
        const avant = entete.textContent;
        performance.mark("debut");
        entete.click();
        await attendre(() => entete.textContent !== avant);
      }
      await peint();
      performance.mark("fin");
      const duree = performance.measure(etape, "debut", "fin").duration;
      // For the opening, the share spent drawing once the records have arrived from the core.
      const lue = performance.getEntriesByName("velorin:liste-lue").at(-1);
      const dessin =
        etape === "ouverture" && lue ? performance.measure("dessin", "velorin:liste-lue", "fin").duration : null;
      performance.clearMarks();
      performance.clearMeasures();
      return { duree, dessin };
    },
    { etape, caisse: CAISSE, accueil: ACCUEIL },
  );
}

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

// One binary on its data folder, its page open on the dashboard, unlocked as the owner.
async function ouvrir(navigateur, donnees, binaire) {
  const { processus, adresse } = await demarrer(donnees, binaire);
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 }, locale: "fr-FR" });
  page.on("pageerror", (e) => console.error(`Erreur de la page : ${e.message}`));
  return {
    processus,
    adresse,
    page,
    donnees,
    resultats: { premiere: [], ouverture: [], frappe: [], tri: [] },
    dessins: [],
  };
}

function afficher(titre, { resultats, dessins }) {
  const objectifs = { premiere: 300, ouverture: 300, frappe: 100, tri: 150 };
  const libelles = { premiere: "1re ouverture", ouverture: "réouverture", frappe: "frappe", tri: "tri" };
  if (titre) console.log(titre);
  for (const [etape, valeurs] of Object.entries(resultats)) {
    const m = mediane(valeurs);
    console.log(
      `${libelles[etape].padEnd(13)} médiane ${m.toFixed(0).padStart(4)} ms (objectif ${objectifs[etape]} ms) — ${valeurs.map((v) => v.toFixed(0)).join(", ")}`,
    );
  }
  console.log(
    `  dont, à la première, dessin de la liste après réception des fiches : médiane ${mediane(dessins).toFixed(0)} ms — ${dessins.map((v) => v.toFixed(0)).join(", ")}`,
  );
}

const navigateur = await chromium.launch(LANCEMENT_CHROMIUM);
const mesures = [await ouvrir(navigateur, mkdtempSync(join(tmpdir(), "velorin-bench-")))];
try {
  const [actuel] = mesures;
  await actuel.page.goto(actuel.adresse);
  await actuel.page.getByLabel("Identifiant du Propriétaire *").fill("Patron");
  await actuel.page.getByLabel("Code PIN personnel (6 chiffres) *").fill("123456");
  await actuel.page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await actuel.page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" }).waitFor();
  const debutRemplissage = Date.now();
  await remplir(client(actuel.adresse));
  console.log(
    `${NOMBRE} opérations de caisse enregistrées en ${((Date.now() - debutRemplissage) / 1000).toFixed(1)} s`,
  );
  if (COMPARE) {
    // Nothing writes any more: the database and its WAL copied together are the same records.
    const copie = mkdtempSync(join(tmpdir(), "velorin-bench-"));
    cpSync(actuel.donnees, copie, { recursive: true });
    const ancien = await ouvrir(navigateur, copie, COMPARE);
    mesures.push(ancien);
    await client(ancien.adresse)("deverrouiller", { identifiant: "Patron", pin: "123456" });
    await ancien.page.goto(ancien.adresse);
    await ancien.page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" }).waitFor();
  }

  for (let tour = 0; tour < TOURS; tour++) {
    for (const mesure of mesures) {
      await mesure.page.reload();
      await mesure.page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" }).waitFor();
      for (const etape of ["premiere", "ouverture", "tri", "frappe"]) {
        const { duree, dessin } = await mesurer(mesure.page, etape === "premiere" ? "ouverture" : etape);
        mesure.resultats[etape].push(duree);
        if (dessin !== null && etape === "premiere") mesure.dessins.push(dessin);
      }
    }
  }
  afficher(COMPARE ? "build/velorin" : "", mesures[0]);
  if (COMPARE) afficher(COMPARE, mesures[1]);
} finally {
  await navigateur.close();
  for (const { processus, donnees } of mesures) {
    processus.kill("SIGTERM");
    rmSync(donnees, { recursive: true, force: true });
  }
}
