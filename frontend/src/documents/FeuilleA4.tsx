import { ESPACEMENTS, type StyleCellule } from "../modules/liste/alignement";
import { blocSignature, entete } from "./identite";
import { formatA4, libelleOrientation } from "./orientation";
import type { RequeteDocument } from "./requete";

interface Props {
  requete: RequeteDocument;
  fiche: boolean;
  // Index of the page's first row in the request, and the page's rows.
  debut: number;
  lignes: string[][];
  numero: number;
  total: number;
}

function style(s: StyleCellule | undefined, h: string, densite: string) {
  return {
    textAlign: s?.h ?? h,
    verticalAlign: s?.v ?? "middle",
    padding: ESPACEMENTS[(s?.pad ?? densite) as keyof typeof ESPACEMENTS] ?? ESPACEMENTS.normal,
  };
}

// One page of the A4 sheet the viewer draws itself: header and title on every page, the totals
// row and the signature box on the last.
export function FeuilleA4({ requete: r, fiche, debut, lignes, numero, total }: Props) {
  const e = entete(r);
  const derniere = numero === total;
  const signature = derniere ? blocSignature(r) : null;
  const densite = r.densiteTableau ?? "normal";
  const paysage = r.orientation === "landscape";
  const format = formatA4(r.orientation);
  return (
    <div class="doc-a4-page">
      <div class="doc-a4-bande">
        <i />
        <b />
      </div>
      <div class="doc-a4-entete" data-testid="doc-a4-header-3col">
        <div>
          <strong class="doc-a4-nom">{e.nom}</strong>
          {e.niveaux.map((n) => (
            <div class="doc-a4-niveau">{n}</div>
          ))}
        </div>
        <div class="doc-a4-logo">{e.logo && <img src={e.logo} alt="Logo" />}</div>
        <div class="doc-a4-droite">
          {[...e.lignesDroite.flatMap((l) => l.split("\n")), `Format : ${format}`].map((l) => (
            <div>{l}</div>
          ))}
        </div>
      </div>
      <h3 class="doc-a4-titre">{r.titre}</h3>
      <p class="doc-a4-format">
        Format {libelleOrientation(r.orientation)} ({paysage ? "297 × 210 mm" : "210 × 297 mm"})
        {r.entetes.length > 0 ? ` · ${r.entetes.length} colonnes` : ""}
      </p>
      <table class={fiche ? "doc-a4-table fiche" : "doc-a4-table"}>
        <thead>
          <tr>
            {r.entetes.map((t, i) => (
              <th style={style(r.alignementsEntetes?.[i], r.alignements[i] ?? "left", densite)}>{t}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne, l) => (
            <tr>
              {ligne.map((t, i) => (
                <td style={style(r.alignementsCellules?.[debut + l]?.[i], r.alignements[i] ?? "left", densite)}>{t}</td>
              ))}
            </tr>
          ))}
          {derniere && r.ligneTotaux && (
            <tr class="doc-a4-totaux">
              {r.ligneTotaux.map((t, i) => (
                <td style={style(undefined, r.alignements[i] ?? (i === 0 ? "left" : "right"), densite)}>{t}</td>
              ))}
            </tr>
          )}
        </tbody>
      </table>
      {signature && (
        <div class="doc-a4-signature">
          <div>{signature.lieuDate}</div>
          <strong>{signature.fonction}</strong>
          {signature.images.length > 0 ? (
            <>
              <div class="doc-a4-images">
                {signature.images.map((i) => (
                  <img class={i.genre} src={i.url} alt="" />
                ))}
              </div>
              <em>Signature importée</em>
            </>
          ) : (
            <div class="doc-a4-manuscrit">Signature et cachet</div>
          )}
          {signature.signataire && <strong class="doc-a4-signataire">{signature.signataire}</strong>}
        </div>
      )}
      <footer class="doc-a4-pied">
        <span>{e.nom}</span>
        <strong>
          {format} · Page {numero} / {total}
        </strong>
      </footer>
    </div>
  );
}
