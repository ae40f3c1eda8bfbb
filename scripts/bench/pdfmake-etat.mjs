// The 60-row (and 1,000-row) list statement of documents_bench.cpp made by pdfmake on node, with
// the same Roboto faces, for the side-by-side figures of scripts/bench/documents.sh.
// Prints one JSON line per size: {lignes, ms (median of the runs after a warm-up), octets, premier}.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const PdfPrinter = require("pdfmake");
const ici = dirname(fileURLToPath(import.meta.url));
const polices = process.env.VELORIN_POLICES_DIR ?? "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";
const imprimante = new PdfPrinter({
  Roboto: {
    normal: join(polices, "Roboto-Regular.ttf"),
    bold: join(polices, "Roboto-Medium.ttf"),
    italics: join(polices, "Roboto-Italic.ttf"),
    bolditalics: join(polices, "Roboto-MediumItalic.ttf"),
  },
});
const modele = JSON.parse(readFileSync(join(ici, "../../tests/vecteurs/documents/requete_liste.json"), "utf8"));
const bleu = "#1D3F91";

function definition(n) {
  const r = structuredClone(modele);
  r.lignes = Array.from({ length: n }, (_, k) => {
    const i = k + 1;
    return [
      `ELC-VLN-${i}`,
      "04/11/2026",
      `Client Françoise n° ${i}`,
      "Villa",
      "Installation complète",
      "480 000 FCFA",
      "20/11/2026",
      "2",
      "240 000 FCFA",
    ];
  });
  r.ligneTotaux[0] = `TOTAL (${n})`;
  const s = r.structure;
  const cellule = (texte, i, extra = {}) => ({ text: texte, alignment: r.alignements[i], ...extra });
  return {
    pageSize: "A4",
    pageOrientation: "landscape",
    pageMargins: [28, 28, 28, 42],
    defaultStyle: { font: "Roboto", fontSize: 8.5, color: "#111318" },
    footer: (page, total) => ({
      text: `A4 Paysage · Page ${page} sur ${total}`,
      alignment: "right",
      fontSize: 7.5,
      color: "#5A6070",
      margin: [28, 8, 28, 0],
    }),
    content: [
      {
        canvas: [
          { type: "rect", x: 0, y: 0, w: 582, h: 5, color: bleu },
          { type: "rect", x: 582, y: 0, w: 204, h: 5, color: "#E8A808" },
        ],
        margin: [0, 0, 0, 10],
      },
      {
        columns: [
          { stack: [s.nomOrganisme, ...s.niveaux.filter(Boolean)], bold: true, fontSize: 9.5, color: bleu },
          { width: 108, text: "" },
          {
            stack: [...s.mentionsDroite.split("\n"), `Date : ${r.dateDocument}`],
            alignment: "right",
            color: "#334155",
          },
        ],
        columnGap: 10,
        margin: [0, 0, 0, 10],
      },
      {
        canvas: [
          { type: "line", x1: 0, y1: 0, x2: 786, y2: 0, lineWidth: 1.5, lineColor: bleu },
          { type: "line", x1: 0, y1: 3, x2: 786, y2: 3, lineWidth: 0.8, lineColor: "#E8A808" },
        ],
        margin: [0, 0, 0, 14],
      },
      { text: r.titre.toUpperCase(), bold: true, fontSize: 13.5, alignment: "center", margin: [0, 0, 0, 12] },
      {
        table: {
          headerRows: 1,
          dontBreakRows: true,
          widths: r.largeursColonnes.map((l) => (l / 100) * 786 - 10),
          body: [
            r.entetes.map((t, i) => cellule(t, i, { bold: true, color: "white", fillColor: bleu })),
            ...r.lignes.map((l, k) => l.map((t, i) => cellule(t, i, k % 2 ? { fillColor: "#F8FAFC" } : {}))),
            r.ligneTotaux.map((t, i) => cellule(t, i, { bold: true, fillColor: "#E4E7EC" })),
          ],
        },
        fontSize: 8,
      },
      {
        unbreakable: true,
        margin: [546, 22, 0, 0],
        alignment: "center",
        stack: [
          { text: `Fait à ${s.villeSignature}, le ${r.dateDocument}`, color: "#475569", margin: [0, 0, 0, 5] },
          { text: s.signataireFonction, bold: true, fontSize: 10, margin: [0, 0, 0, 8] },
          { text: "Signature et cachet", fontSize: 8, color: "#5A6070", margin: [0, 18, 0, 32] },
          { text: `${s.signataireTitre} ${s.signataireNom}`, bold: true, fontSize: 10, color: bleu },
        ],
      },
    ],
  };
}

function rendre(n) {
  return new Promise((resoudre, rejeter) => {
    const debut = performance.now();
    const doc = imprimante.createPdfKitDocument(definition(n));
    const morceaux = [];
    doc.on("data", (m) => morceaux.push(m));
    doc.on("end", () => resoudre({ ms: performance.now() - debut, octets: Buffer.concat(morceaux).length }));
    doc.on("error", rejeter);
    doc.end();
  });
}

const premier = await rendre(60);
for (const [n, tours] of [
  [60, 7],
  [1000, 3],
]) {
  const temps = [];
  let octets = 0;
  for (let t = 0; t < tours; ++t) ({ ms: temps[t], octets } = await rendre(n));
  temps.sort((a, b) => a - b);
  console.log(JSON.stringify({ lignes: n, ms: temps[tours >> 1], octets, premier: n === 60 ? premier.ms : null }));
}
