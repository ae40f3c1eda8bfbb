import { useEffect, useRef } from "preact/hooks";
import type { DocumentPdf } from "./pages-pdf";

interface Props {
  pdf: DocumentPdf;
  // From 1.
  numero: number;
  largeurMax: number;
  titre: string;
  onDessinee: (numero: number, taille: { largeur: number; hauteur: number }) => void;
}

// One page of the real PDF, drawn when it is the one asked for. Each page gets a canvas of its
// own (the key), so a page asked for while another is still being drawn never shares one.
export function PagePdf({ pdf, numero, largeurMax, titre, onDessinee }: Props) {
  return (
    <ToilePage
      key={`${numero}`}
      pdf={pdf}
      numero={numero}
      largeurMax={largeurMax}
      titre={titre}
      onDessinee={onDessinee}
    />
  );
}

function ToilePage({ pdf, numero, largeurMax, titre, onDessinee }: Props) {
  const toile = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const trace = pdf.dessiner(numero, toile.current!, largeurMax);
    let actuel = true;
    trace.fin
      .then((taille) => actuel && onDessinee(numero, taille))
      .catch(() => {
        /* cancelled by the next page, or the page stays blank */
      });
    return () => {
      actuel = false;
      trace.annuler();
    };
  }, [pdf, numero, largeurMax]);
  return (
    <canvas
      ref={toile}
      class="doc-page-pdf"
      role="img"
      data-testid="apercu-page-pdf-native"
      aria-label={`Page PDF ${numero} sur ${pdf.pages} — ${titre}`}
    />
  );
}
