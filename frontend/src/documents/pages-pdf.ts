// The real pages of a PDF drawn by pdf.js, one page when it is asked for: a statement of a
// thousand rows shows its first page as soon as that page is drawn, whatever comes after it.
// The library is loaded here only, from the viewer, so the first screen never carries its weight.
import { base64EnOctets } from "./base64";

async function chargerPdfjs() {
  // The legacy build also runs in the older browsers of phones.
  const [pdfjs, travailleur] = await Promise.all([
    import("pdfjs-dist/legacy/build/pdf.mjs"),
    import("pdfjs-dist/legacy/build/pdf.worker.min.mjs?url"),
  ]);
  pdfjs.GlobalWorkerOptions.workerSrc = travailleur.default;
  // One worker for the page's life: starting one parses a megabyte of script, which each
  // document would otherwise wait for again.
  return { pdfjs, worker: new pdfjs.PDFWorker() };
}

let pdfjsCharge: ReturnType<typeof chargerPdfjs> | null = null;

// Started when the viewer opens, so the library and its worker are ready when the PDF arrives.
export function chargerBibliothequePdf() {
  pdfjsCharge ??= chargerPdfjs().catch((e) => {
    pdfjsCharge = null;
    throw e;
  });
  return pdfjsCharge;
}

export interface TracePage {
  // Settles when the page is drawn; rejects when drawing failed or was cancelled.
  fin: Promise<{ largeur: number; hauteur: number }>;
  annuler(): void;
}

export interface DocumentPdf {
  readonly pages: number;
  // Page `numero` (from 1) into `toile`, `largeurMax` pixels wide.
  dessiner(numero: number, toile: HTMLCanvasElement, largeurMax: number): TracePage;
  fermer(): void;
}

export async function ouvrirPdf(base64: string): Promise<DocumentPdf> {
  const { pdfjs, worker } = await chargerBibliothequePdf();
  const chargement = pdfjs.getDocument({ data: base64EnOctets(base64), worker });
  const pdf = await chargement.promise;
  return {
    pages: pdf.numPages,
    dessiner(numero, toile, largeurMax) {
      let annule = false;
      let tache: { cancel(): void } | null = null;
      const fin = pdf.getPage(numero).then(async (page) => {
        if (annule) throw new Error("annulé");
        const vue = page.getViewport({ scale: largeurMax / page.getViewport({ scale: 1 }).width });
        toile.width = Math.round(vue.width);
        toile.height = Math.round(vue.height);
        const rendu = page.render({ canvas: toile, viewport: vue });
        tache = rendu;
        await rendu.promise;
        return { largeur: toile.width, hauteur: toile.height };
      });
      return {
        fin,
        annuler() {
          annule = true;
          tache?.cancel();
        },
      };
    },
    fermer() {
      void chargement.destroy();
    },
  };
}
