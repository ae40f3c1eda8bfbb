import { expect, it } from "vitest";
import { nomPdf } from "./pdf";

it.each([
  ["module1-portrait-1", "module1-portrait-1.pdf"],
  ["fiche-vierge-module2-landscape.pdf", "fiche-vierge-module2-landscape.pdf"],
  ["Devis.PDF", "Devis.PDF"],
  ["état.pdf.txt", "état.pdf.txt.pdf"],
])("nom du fichier PDF pour %j", (nom, attendu) => expect(nomPdf(nom)).toBe(attendu));
