import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Locator, Page } from "@playwright/test";

// Which page of a PDF a sheet on screen shows: the screenshot of the sheet is compared, as small
// grey thumbnails, with each page as poppler draws it, an independent reader. The nearest page
// is the one shown; its distance and the next nearest say how sure that is (two renderers never
// draw alike to the pixel).
export async function pageMontree(page: Page, feuille: Locator, pdf: string) {
  const dossier = mkdtempSync(join(tmpdir(), "velorin-pages-"));
  try {
    execFileSync("pdftoppm", ["-r", "100", "-png", pdf, join(dossier, "p")]);
    const pages = readdirSync(dossier)
      .sort()
      .map((f) => `data:image/png;base64,${readFileSync(join(dossier, f)).toString("base64")}`);
    const ecran = `data:image/png;base64,${(await feuille.screenshot()).toString("base64")}`;
    const distances = await page.evaluate(
      async ({ ecran, pages }) => {
        const vignette = async (adresse: string) => {
          const image = new Image();
          image.src = adresse;
          await image.decode();
          const toile = document.createElement("canvas");
          toile.width = 120;
          toile.height = Math.round((120 * image.height) / image.width);
          const contexte = toile.getContext("2d")!;
          contexte.drawImage(image, 0, 0, toile.width, toile.height);
          const { data } = contexte.getImageData(0, 0, toile.width, toile.height);
          const gris: number[] = [];
          for (let i = 0; i < data.length; i += 4) gris.push((data[i] + data[i + 1] + data[i + 2]) / 3);
          return gris;
        };
        const vue = await vignette(ecran);
        const distances: number[] = [];
        for (const adresse of pages) {
          const p = await vignette(adresse);
          const n = Math.min(p.length, vue.length);
          let somme = 0;
          for (let i = 0; i < n; i++) somme += Math.abs(p[i] - vue[i]);
          distances.push(somme / n);
        }
        return distances;
      },
      { ecran, pages },
    );
    const ordre = distances.map((d, i) => ({ d, numero: i + 1 })).sort((a, b) => a.d - b.d);
    return { numero: ordre[0].numero, distance: ordre[0].d, suivante: ordre[1]?.d ?? Infinity, pages: pages.length };
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}
