import { describe, expect, it } from "vitest";
import { pageImpression } from "./impression";
import type { RequeteDocument } from "./requete";

const base: RequeteDocument = {
  titre: "État — <Chantiers>",
  dateDocument: "13/12/2026",
  structure: { nomOrganisme: 'Élec "Plus" & Fils', mentionsDroite: "Congo\nDevise : FCFA", villeSignature: "" },
  entetes: ["N°", "Montant"],
  lignes: Array.from({ length: 40 }, (_, i) => [`L${i}`, "1 000 FCFA"]),
  ligneTotaux: ["TOTAL (40)", "40 000 FCFA"],
  alignements: ["center", "right"],
  alignementsCellules: [
    [
      { h: "left", v: "top", pad: "compact" },
      { h: "right", v: "middle", pad: "normal" },
    ],
  ],
  signable: true,
  orientation: "landscape",
};

describe("page d'impression", () => {
  it("textes échappés, paysage, une seule page annoncée, manuscrit sans images", () => {
    const html = pageImpression(base);
    expect(html).toContain("<title>État — &lt;Chantiers&gt;</title>");
    expect(html).toContain("Élec &quot;Plus&quot; &amp; Fils");
    expect(html).toContain("Congo<br>Devise : FCFA<br>Date : 13/12/2026");
    expect(html).toContain("@page{size:A4 landscape;margin:10mm}");
    expect(html).toContain('<td style="text-align:left;vertical-align:top;padding:6px 9px">L0</td>');
    expect(html).toContain('<td style="text-align:center;vertical-align:middle;padding:10px 12px">L1</td>');
    expect(html).toContain("TOTAL (40)");
    expect(html).toContain("Fait à ________, le 13/12/2026");
    expect(html).toContain("Le Responsable");
    expect(html).toContain("Signature et cachet");
    expect(html).toContain("A4 Paysage · Page 1 / 1");
    expect(html).not.toContain("Réf. :");
  });

  it("référence, images apposées, signataire ; pas de bloc quand non signable", () => {
    const html = pageImpression({
      ...base,
      orientation: "portrait",
      reference: "CHA-1",
      structure: {
        apposerSignature: true,
        signatureDataUrl: "data:image/png;base64,AA",
        apposerCachet: true,
        signataireNom: "A. Mbemba",
      },
    });
    expect(html).toContain("@page{size:A4 portrait;margin:12mm}");
    expect(html).toContain("Réf. : CHA-1");
    expect(html).toContain("Signature importée");
    expect(html).toContain('<div class="signataire">A. Mbemba</div>');
    expect(html).toContain("A4 Portrait · Page 1 / 1");
    expect(pageImpression({ ...base, signable: false })).not.toContain("Fait à");
  });
});
