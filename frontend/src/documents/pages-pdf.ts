// The real pages of a PDF drawn as images by pdf.js. The library is loaded here only, on the
// viewer's first opening, so the first screen never carries its weight.
import { base64EnOctets } from "./base64";

export interface PagePdf {
  url: string;
  largeur: number;
  hauteur: number;
}

async function chargerPdfjs() {
  // The legacy build also runs in the older browsers of phones.
  const [pdfjs, travailleur] = await Promise.all([
    import("pdfjs-dist/legacy/build/pdf.mjs"),
    import("pdfjs-dist/legacy/build/pdf.worker.min.mjs?url"),
  ]);
  pdfjs.GlobalWorkerOptions.workerSrc = travailleur.default;
  return pdfjs;
}

let pdfjsCharge: ReturnType<typeof chargerPdfjs> | null = null;

export async function rendrePagesPdf(base64: string, largeurMax: number): Promise<PagePdf[]> {
  pdfjsCharge ??= chargerPdfjs().catch((e) => {
    pdfjsCharge = null;
    throw e;
  });
  const pdfjs = await pdfjsCharge;
  const chargement = pdfjs.getDocument({ data: base64EnOctets(base64) });
  const document_ = await chargement.promise;
  try {
    const pages: PagePdf[] = [];
    for (let n = 1; n <= document_.numPages; n++) {
      const page = await document_.getPage(n);
      const echelle = largeurMax / page.getViewport({ scale: 1 }).width;
      const vue = page.getViewport({ scale: echelle });
      const toile = document.createElement("canvas");
      toile.width = Math.round(vue.width);
      toile.height = Math.round(vue.height);
      await page.render({ canvas: toile, viewport: vue }).promise;
      pages.push({ url: toile.toDataURL("image/png"), largeur: toile.width, hauteur: toile.height });
      page.cleanup();
    }
    return pages;
  } finally {
    await chargement.destroy();
  }
}
