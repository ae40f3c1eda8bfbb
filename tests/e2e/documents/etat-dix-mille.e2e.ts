import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { moduleParId, type ModuleDefinition } from "../../../frontend/src/catalogue/catalogue";
import { argumentsDocument, requeteListe } from "../../../frontend/src/documents/requete";
import { entreeVide } from "../../../frontend/src/modules/liste/alignement";
import { dossierDocuments, expect, lireTable, test } from "./outils";

// A landscape cash-book statement of 10,000 rows, asked for as the page asks for it: its rows would
// exceed the bridge's 4 MiB cap, its record ids do not, and the core reads the records itself.
test("un état de caisse de 10 000 lignes en paysage passe le pont par ses fiches", async ({ velorin, profil }) => {
  test.setTimeout(600_000);
  const n = 10_000;
  // 32 at a time: the listener serves at most 64 connections per address.
  for (let i = 0; i < n; i += 32) {
    const lot = Array.from({ length: Math.min(32, n - i) }, (_, k) => ({
      numero_piece: `P-${String(i + k + 1).padStart(5, "0")}`,
      date_operation: "02/12/2026",
      libelle_operation: `Achat de câble et disjoncteurs, chantier n° ${i + k + 1}`,
      montant_entree: 1000,
      montant_sortie: 250,
    }));
    const reponses = await Promise.all(
      lot.map((valeurs) => velorin.commande("enregistrer_fiche", { table: "caisse_elec", valeurs, formation: false })),
    );
    expect(reponses.every((r) => r.ok)).toBe(true);
  }
  const fiches = (await lireTable(velorin, "caisse_elec")) as { id: string }[];
  expect(fiches).toHaveLength(n);
  const structure = (await velorin.commande("lire_parametres")).resultat as Record<string, unknown>;
  const requete = requeteListe(
    moduleParId("module5") as ModuleDefinition,
    fiches,
    "État — Journal de caisse",
    entreeVide(),
    {
      structure,
      orientation: "landscape",
      date: "14/12/2026",
    },
  );

  const parLignes = await velorin.commande("generer_pdf", { requete });
  expect(parLignes.statut).toBe(413);

  const apercu = await velorin.commande("generer_pdf", argumentsDocument(requete));
  expect(apercu.ok, apercu.erreur).toBe(true);
  const { pages } = apercu.resultat as { pages: number };
  expect(pages).toBeGreaterThan(200);

  const export_ = await velorin.commande("exporter_pdf", {
    ...argumentsDocument(requete),
    nomFichier: "module5-landscape-1",
    ouvrirApres: false,
  });
  expect(export_.ok, export_.erreur).toBe(true);
  const fichier = join(dossierDocuments(profil), readdirSync(dossierDocuments(profil))[0]);
  execFileSync("qpdf", ["--check", fichier]);
  expect(Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [fichier]).toString())![1])).toBe(pages);
  const derniere = execFileSync("pdftotext", ["-f", String(pages), "-l", String(pages), fichier, "-"]).toString();
  expect(derniere).toContain("TOTAL (10000)");
  expect(derniere).toContain("10 000 000 FCFA");
  expect(derniere).toContain(`A4 Paysage · Page ${pages} sur ${pages}`);
});
