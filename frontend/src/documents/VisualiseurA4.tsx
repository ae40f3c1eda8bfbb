// Over 300 lines: the viewer is one screen whose stage, zoom, page turning and tool bar share the
// drawn pages' state; the pieces without that state live beside it (FeuilleA4, pages-pdf, fichiers).
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import type { PdfGenere } from "../donnees/port";
import { Dialogue } from "../ui/cadre/Dialogue";
import { partagerFichier } from "./fichiers";
import { FeuilleA4 } from "./FeuilleA4";
import { motOrientation, type Orientation } from "./orientation";
import { chargerBibliothequePdf, ouvrirPdf, type DocumentPdf } from "./pages-pdf";
import { PagePdf } from "./PagePdf";
import { decouperPages, LIGNES_PAR_PAGE, TAILLE_FEUILLE, zoomAjuste, zoomPas, type ModeZoom } from "./pagination";
import type { RequeteDocument } from "./requete";
import "./documents.css";

interface Props {
  requete: RequeteDocument;
  fiche: boolean;
  genererPdf?: (requete: RequeteDocument) => Promise<PdfGenere>;
  nomPdf: string;
  // The module screen's message line.
  statut: string | null;
  onOrientation: (o: Orientation) => void;
  onImprimer: () => void | Promise<void>;
  onEnregistrer: () => Promise<void>;
  onExterne?: () => Promise<void>;
  onPartager?: () => void | Promise<void>;
  onFermer: () => void;
}

// The full-screen A4 viewer: the real PDF pages when they can be drawn, else its own sheet.
export function VisualiseurA4(p: Props) {
  const r = p.requete;
  const orientation = r.orientation;
  const feuille = TAILLE_FEUILLE[orientation];
  const [page, setPage] = useState(0);
  const [zoom, setZoom] = useState(1);
  const [mode, setMode] = useState<ModeZoom>("width");
  const [pleinEcran, setPleinEcran] = useState(false);
  const [pdf, setPdf] = useState<DocumentPdf | null>(null);
  // The page last drawn and its size in pixels: the sheet's height follows the page's proportions.
  const [dessinee, setDessinee] = useState<{ numero: number; largeur: number; hauteur: number } | null>(null);
  const [occupe, setOccupe] = useState<string | null>(null);
  const [rendu, setRendu] = useState<string | null>(null);
  const base64 = useRef<string | null>(null);
  const scene = useRef<HTMLDivElement>(null);
  const dessin = useRef<HTMLDivElement>(null);

  useEffect(() => {
    setPage(0);
    setMode("width");
  }, [orientation, r.titre]);

  // The real document again whenever what decides it changes: its page count at once, each page
  // drawn when it is the one shown.
  useEffect(() => {
    if (!p.genererPdf) return;
    let actuel = true;
    let ouvert: DocumentPdf | null = null;
    setPdf(null);
    setDessinee(null);
    base64.current = null;
    setRendu("Rendu interne du PDF officiel en cours…");
    // The library loads while the core writes the PDF.
    chargerBibliothequePdf().catch(() => {
      /* told by the opening below */
    });
    p.genererPdf(r)
      .then(async (genere) => {
        base64.current = genere.base64;
        ouvert = await ouvrirPdf(genere.base64);
        if (!actuel) ouvert.fermer();
        else if (ouvert.pages > 0) setPdf(ouvert);
      })
      .catch(() => {
        /* the viewer's own sheet stays */
      })
      .finally(() => actuel && setRendu(null));
    return () => {
      actuel = false;
      ouvert?.fermer();
    };
  }, [orientation, r.titre, r.lignes.length]);

  const pagesDessinees = useMemo(() => decouperPages(r.lignes, orientation), [r.lignes, orientation]);
  const total = pdf ? pdf.pages : pagesDessinees.length;
  const courante = Math.min(page, total - 1);
  // Until a page is drawn, the sheet's own A4 proportions.
  const hauteurPdf = dessinee ? (dessinee.hauteur * feuille.largeur) / dessinee.largeur : feuille.hauteur;

  useLayoutEffect(() => {
    const ajuster = () => {
      const s = scene.current;
      if (!s) return;
      const hauteur = pdf ? hauteurPdf : Math.max(feuille.hauteur, dessin.current?.scrollHeight ?? 0);
      const z = zoomAjuste(
        mode,
        { largeur: s.clientWidth, hauteur: s.clientHeight },
        { largeur: feuille.largeur, hauteur },
      );
      if (z !== null) setZoom((actuel) => (Math.abs(z - actuel) > 0.004 ? z : actuel));
    };
    const image = requestAnimationFrame(ajuster);
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(ajuster) : null;
    if (scene.current) observateur?.observe(scene.current);
    window.addEventListener("resize", ajuster);
    return () => {
      cancelAnimationFrame(image);
      observateur?.disconnect();
      window.removeEventListener("resize", ajuster);
    };
  }, [mode, zoom, courante, pleinEcran, r.lignes.length, pdf, dessinee, orientation]);

  const mot = motOrientation(orientation);
  const pendant = async (texte: string, travail: () => void | Promise<void>) => {
    setOccupe(texte);
    try {
      await travail();
    } finally {
      setOccupe(null);
    }
  };

  const partager = async () => {
    if (p.onPartager) return p.onPartager();
    setOccupe("Préparation du partage PDF…");
    try {
      const contenu = base64.current ?? (await p.genererPdf!(r)).base64;
      setOccupe((await partagerFichier(p.nomPdf, "application/pdf", contenu)).message);
    } catch {
      setOccupe("Partage PDF impossible.");
    }
  };

  const debut = courante * LIGNES_PAR_PAGE[orientation];

  return (
    <Dialogue
      voile="doc-voile"
      classe={pleinEcran ? "doc-visualiseur plein-ecran" : "doc-visualiseur"}
      libelle={`Visualiseur PDF A4 : ${r.titre}`}
      fermer={p.onFermer}
      attributs={{
        "data-testid": "visualiseur-a4-interne",
        "data-source": pdf ? "native-pdfrenderer" : "a4-proportionnel",
      }}
    >
      <div class="doc-barre" data-testid="barre-doc-superieure">
        <button
          type="button"
          class="bouton petit"
          data-testid="doc-btn-retour"
          aria-label="Retour à l'écran précédent"
          onClick={p.onFermer}
        >
          Retour
        </button>
        <h2 class="doc-titre">{r.titre}</h2>
        <button
          type="button"
          class="bouton petit"
          data-testid="fermer-apercu"
          aria-label="Fermer le visualiseur documentaire"
          onClick={p.onFermer}
        >
          Fermer
        </button>
      </div>
      <div class="doc-barre doc-barre-zoom" data-testid="barre-doc-zoom">
        <div role="group" aria-label="Orientation A4" class="doc-groupe">
          {(["portrait", "landscape"] as const).map((o) => (
            <button
              type="button"
              class="bouton petit"
              aria-pressed={o === orientation}
              data-testid={`orientation-apercu-${o}`}
              onClick={() => o !== orientation && p.onOrientation(o)}
            >
              {motOrientation(o)}
            </button>
          ))}
        </div>
        <div class="doc-groupe">
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-zoom-moins"
            aria-label="Zoom arrière"
            onClick={() => {
              setMode("manual");
              setZoom(zoomPas(zoom, -1));
            }}
          >
            −
          </button>
          <span data-testid="doc-zoom-pct" class="doc-pct">
            {Math.round(zoom * 100)} %
          </span>
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-zoom-plus"
            aria-label="Zoom avant"
            onClick={() => {
              setMode("manual");
              setZoom(zoomPas(zoom, 1));
            }}
          >
            +
          </button>
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-zoom-fit"
            aria-label="Ajuster à la largeur"
            onClick={() => setMode("width")}
          >
            Largeur
          </button>
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-zoom-page"
            aria-label="Ajuster à la page entière"
            onClick={() => setMode("page")}
          >
            Page
          </button>
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-plein-ecran"
            onClick={() => setPleinEcran(!pleinEcran)}
          >
            {pleinEcran ? "Réduire" : "Plein écran"}
          </button>
        </div>
        <div class="doc-groupe">
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-page-prec"
            disabled={courante === 0}
            onClick={() => setPage(courante - 1)}
          >
            Préc.
          </button>
          <span data-testid="doc-page-ind">
            Page {courante + 1} / {total}
          </span>
          <button
            type="button"
            class="bouton petit"
            data-testid="doc-page-suiv"
            disabled={courante >= total - 1}
            onClick={() => setPage(courante + 1)}
          >
            Suiv.
          </button>
        </div>
      </div>
      {/* Scrolls when the page is zoomed in: the keyboard can focus it and scroll it too. */}
      <div class="doc-scene" ref={scene} tabIndex={0} role="region" aria-label="Page affichée">
        <div
          class="doc-cadre-feuille"
          style={{ width: `${feuille.largeur * zoom}px`, height: `${(pdf ? hauteurPdf : feuille.hauteur) * zoom}px` }}
        >
          <div
            class="doc-feuille"
            data-testid="apercu-feuille-a4"
            data-orientation={orientation}
            data-page-dessinee={pdf && dessinee?.numero === courante + 1 ? dessinee.numero : undefined}
            ref={dessin}
            style={{ width: `${feuille.largeur}px`, minHeight: `${feuille.hauteur}px`, transform: `scale(${zoom})` }}
          >
            {pdf ? (
              <PagePdf
                pdf={pdf}
                numero={courante + 1}
                largeurMax={orientation === "landscape" ? 1400 : 1200}
                titre={r.titre}
                onDessinee={(numero, taille) => setDessinee({ numero, ...taille })}
              />
            ) : (
              <FeuilleA4
                requete={r}
                fiche={p.fiche}
                debut={debut}
                lignes={pagesDessinees[courante]}
                numero={courante + 1}
                total={total}
              />
            )}
          </div>
        </div>
      </div>
      <div class="doc-barre" data-testid="barre-doc-inferieure">
        <p class="doc-statut" role="status" aria-live="polite">
          {occupe ?? p.statut ?? rendu ?? ""}
        </p>
        <button
          type="button"
          class="bouton"
          data-testid="apercu-imprimer"
          onClick={() => pendant(`Ouverture de la boîte d'impression A4 ${mot}…`, p.onImprimer)}
        >
          Imprimer
        </button>
        <button
          type="button"
          class="bouton primaire"
          data-testid="apercu-telecharger-pdf"
          onClick={() => pendant(`Enregistrement du PDF A4 ${mot}…`, p.onEnregistrer)}
        >
          Enregistrer PDF
        </button>
        {(p.onPartager || p.genererPdf) && (
          <button type="button" class="bouton" data-testid="apercu-partager" onClick={() => void partager()}>
            Partager
          </button>
        )}
        {p.onExterne && (
          <button
            type="button"
            class="bouton"
            data-testid="apercu-ouvrir-externe"
            title="Ouvrir dans une application PDF externe (facultatif)"
            onClick={() => pendant(`Enregistrement du PDF A4 ${mot}…`, p.onExterne!)}
          >
            Externe
          </button>
        )}
      </div>
    </Dialogue>
  );
}
