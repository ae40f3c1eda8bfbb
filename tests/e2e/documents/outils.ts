import { chmodSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test as base, expect, type Page } from "@playwright/test";
import { Velorin, dossierDonnees } from "../support/velorin";

export const BUREAU = { width: 1280, height: 800 };

// The binary with USERPROFILE on a temporary profile, so saved files land where the test looks,
// an owner unlocked, and an "xdg-open" of the test's own that notes what it was asked to open
// instead of starting a program.
export const test = base.extend<{ profil: string; velorin: Velorin }>({
  profil: async ({}, utiliser) => {
    const profil = dossierDonnees();
    await utiliser(profil);
    rmSync(profil, { recursive: true, force: true });
  },
  velorin: async ({ profil }, utiliser) => {
    const outils = join(profil, "bin");
    mkdirSync(outils);
    writeFileSync(join(outils, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(profil, "ouverts.txt")}"\n`);
    chmodSync(join(outils, "xdg-open"), 0o755);
    const velorin = new Velorin(join(profil, "donnees"), {
      USERPROFILE: profil,
      PATH: `${outils}:${process.env.PATH}`,
    });
    await velorin.demarrer();
    await velorin.initialiser();
    await utiliser(velorin);
    await velorin.arreter();
  },
});

export { expect };

export const dossierDocuments = (profil: string) => join(profil, "Documents", "TAVRIX Velorin Pro");

export async function ouvrirPage(page: Page, velorin: Velorin) {
  await page.setViewportSize(BUREAU);
  await page.goto(velorin.adresse);
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
}

export { ouvrirModule } from "../support/modules";

export const message = (page: Page) => page.locator(".mod-message span");

// Records written through the same command the form uses, so they carry their computed values.
export async function creerFiches(velorin: Velorin, table: string, fiches: Record<string, unknown>[]) {
  for (const valeurs of fiches) {
    const r = await velorin.commande("enregistrer_fiche", { table, valeurs, formation: false });
    if (!r.ok) throw new Error(`enregistrement refusé : ${r.erreur}`);
  }
}

export async function lireTable(velorin: Velorin, table: string) {
  return (await velorin.commande("lire_table", { table })).resultat as Record<string, unknown>[];
}
