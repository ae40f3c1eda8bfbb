// A document request out as a PDF file. On the host the core writes the file straight into
// the documents folder; elsewhere the port brings the bytes and the browser downloads them.
import { invoke, pontDisponible } from "../pont/invoke";
import type { PdfGenere, PortDonnees } from "../donnees/port";
import { enregistrerFichier, type FichierEnregistre } from "./fichiers";
import { argumentsDocument, type RequeteDocument } from "./requete";

export const nomPdf = (nom: string) => (nom.toLowerCase().endsWith(".pdf") ? nom : `${nom}.pdf`);

// Fails with the core's French sentence when the request cannot be rendered.
export async function exporterPdf(
  port: PortDonnees,
  requete: RequeteDocument,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<FichierEnregistre> {
  const nom = nomPdf(nomFichier);
  if (pontDisponible()) {
    const r = await invoke<{ chemin: string; message: string }>("exporter_pdf", {
      ...argumentsDocument(requete),
      nomFichier: nom,
      ouvrirApres,
    });
    return { ok: true, chemin: r.chemin, message: r.message };
  }
  const pdf: PdfGenere = await port.genererPdf(requete);
  return enregistrerFichier(nom, "application/pdf", pdf.base64, ouvrirApres);
}
