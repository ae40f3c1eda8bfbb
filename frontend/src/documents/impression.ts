// The printable HTML page of a document request, printed from an invisible frame.
import { ESPACEMENTS, type StyleCellule } from "../modules/liste/alignement";
import { formatA4, libelleOrientation, type Orientation } from "./orientation";
import type { RequeteDocument } from "./requete";
import { blocSignature, entete } from "./identite";

const BLEU = "#1D3F91";
const OR = "#E8A808";

export function echapper(texte: unknown): string {
  return String(texte ?? "")
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");
}

const lignesHtml = (texte: string) => texte.split("\n").map(echapper).join("<br>");

function styleCase(alignement: StyleCellule | undefined, h: string, densite: string): string {
  const pad = ESPACEMENTS[(alignement?.pad ?? densite) as keyof typeof ESPACEMENTS] ?? ESPACEMENTS.normal;
  return `text-align:${alignement?.h ?? h};vertical-align:${alignement?.v ?? "middle"};padding:${pad}`;
}

export function pageImpression(r: RequeteDocument): string {
  const orientation: Orientation = r.orientation ?? "portrait";
  const paysage = orientation === "landscape";
  const densite = r.densiteTableau ?? "normal";
  const e = entete(r);
  const entetes = r.entetes
    .map(
      (t, i) =>
        `<th style="${styleCase(r.alignementsEntetes?.[i], r.alignements[i] ?? "left", densite)}">${echapper(t)}</th>`,
    )
    .join("");
  const corps = r.lignes
    .map(
      (ligne, l) =>
        `<tr>${ligne
          .map(
            (t, i) =>
              `<td style="${styleCase(r.alignementsCellules?.[l]?.[i], r.alignements[i] ?? "left", densite)}">${echapper(t)}</td>`,
          )
          .join("")}</tr>`,
    )
    .join("");
  const totaux = r.ligneTotaux
    ? `<tr class="totaux">${r.ligneTotaux
        .map((t, i) => `<td style="${styleCase(undefined, r.alignements[i] ?? "left", densite)}">${echapper(t)}</td>`)
        .join("")}</tr>`
    : "";
  const s = blocSignature(r);
  const signature = s
    ? `<div class="signature"><div>${echapper(s.lieuDate)}</div><div class="fonction">${echapper(s.fonction)}</div>${
        s.images.length
          ? `<div class="images">${s.images
              .map((i) => `<img class="${i.genre}" src="${echapper(i.url)}" alt="">`)
              .join("")}</div><div class="importee">Signature importée</div>`
          : `<div class="manuscrit">Signature et cachet</div>`
      }${s.signataire ? `<div class="signataire">${echapper(s.signataire)}</div>` : ""}</div>`
    : "";
  return `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>${echapper(r.titre)}</title><style>
@page{size:A4 ${paysage ? "landscape" : "portrait"};margin:${paysage ? 10 : 12}mm}
*{box-sizing:border-box;-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{margin:0;font-family:Inter,Arial,sans-serif;color:#111318;background:#fff}
.bande{display:flex;height:5px;margin-bottom:10px}.bande i{background:${BLEU};width:74%}.bande b{background:${OR};width:26%}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;border-bottom:2px solid ${BLEU};padding-bottom:12px;margin-bottom:16px}
.nom{font-weight:800;color:${BLEU};font-size:15px}.logo{max-height:54px;max-width:110px}
.droite{text-align:right;font-size:11.5px;color:#334155}
h1{text-align:center;font-size:16px;text-transform:uppercase;margin:0 0 14px}
table{width:100%;border-collapse:collapse;border:1pt solid #64748B;font-size:${paysage ? 11 : 12}px}
thead{display:table-header-group}tr{break-inside:avoid}
th{background:${BLEU};color:#fff;border:0.75pt solid #93A8D8}
td{border:0.75pt solid #94A3B8;overflow-wrap:anywhere}
tbody tr:nth-child(even){background:#F8FAFC}tr.totaux{background:#E4E7EC;font-weight:bold}
.signature{width:270px;margin:24px 0 0 auto;text-align:center;font-size:12px;break-inside:avoid}
.fonction{font-weight:bold}.images{display:flex;justify-content:center;gap:12px}
.images .signature-image{max-height:66px;max-width:130px}.images .cachet{max-height:76px;max-width:76px}
.importee{font-size:10px;font-style:italic;color:#64748B}.manuscrit{font-size:11px;color:#64748B;margin:26px 0 34px}
.signataire{font-weight:800;color:${BLEU}}
.pied{border-top:1px solid #CBD5E1;margin-top:20px;text-align:right;font-size:10.5px;color:#5A6070}
</style></head><body>
<div class="bande"><i></i><b></b></div>
<div class="entete"><div><div class="nom">${echapper(e.nom)}</div>${e.niveaux.map((n) => `<div>${echapper(n)}</div>`).join("")}</div>
<div>${e.logo ? `<img class="logo" src="${echapper(e.logo)}" alt="Logo">` : ""}</div>
<div class="droite">${e.lignesDroite.map(lignesHtml).join("<br>")}</div></div>
<h1>${echapper(r.titre)}</h1>
<table><thead><tr>${entetes}</tr></thead><tbody>${corps}${totaux}</tbody></table>
${signature}
<div class="pied">${formatA4(orientation)} · Page 1 / 1</div>
</body></html>`;
}

export interface Impression {
  ok: boolean;
  message: string;
}

// The page in a hidden frame, its print dialog 180 ms later, the frame gone 3 s after that.
export function imprimerPage(html: string): Impression {
  const cadre = document.createElement("iframe");
  cadre.setAttribute("aria-hidden", "true");
  cadre.style.cssText = "position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden";
  document.body.appendChild(cadre);
  const doc = cadre.contentWindow?.document;
  if (!doc) {
    cadre.remove();
    window.print();
    return { ok: true, message: "Fenêtre d'impression ouverte." };
  }
  doc.open();
  doc.write(html);
  doc.close();
  setTimeout(() => {
    try {
      cadre.contentWindow?.focus();
      cadre.contentWindow?.print();
    } catch {
      window.print();
    }
  }, 180);
  setTimeout(() => cadre.remove(), 3180);
  return { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." };
}

// "<message> (<orientation label>)", as the module screen shows it.
export function imprimerRequete(r: RequeteDocument): string {
  const label = libelleOrientation(r.orientation ?? "portrait");
  let resultat: Impression;
  try {
    resultat = imprimerPage(pageImpression(r));
  } catch {
    window.print();
    resultat = { ok: true, message: "Fenêtre d'impression ouverte." };
  }
  if (resultat.message) return `${resultat.message} (${label})`;
  return resultat.ok ? `Impression prête (${label}).` : "Impression impossible.";
}
