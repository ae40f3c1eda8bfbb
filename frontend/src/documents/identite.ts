// What the header and the signature block of every document show, read from the settings the
// request carries; missing values degrade to the documented stand-ins.
import type { RequeteDocument } from "./requete";

const texte = (v: unknown) => (typeof v === "string" ? v : "");
const image = (interrupteur: unknown, url: unknown) => (interrupteur === true && texte(url) ? texte(url) : "");

export function entete(r: RequeteDocument) {
  const s = r.structure;
  const lignesDroite = [texte(s.mentionsDroite)].filter(Boolean);
  if (r.reference) lignesDroite.push(`Réf. : ${r.reference}`);
  lignesDroite.push(`Date : ${r.dateDocument}`);
  return {
    nom: texte(s.nomOrganisme),
    niveaux: (Array.isArray(s.niveaux) ? s.niveaux : []).map(texte).filter(Boolean),
    logo: image(s.afficherLogo, s.logoDataUrl),
    lignesDroite,
  };
}

export interface ImageSignature {
  genre: "signature-image" | "cachet";
  url: string;
}

export function blocSignature(r: RequeteDocument) {
  if (!r.signable) return null;
  const s = r.structure;
  const images: ImageSignature[] = [];
  const signature = image(s.apposerSignature, s.signatureDataUrl);
  const cachet = image(s.apposerCachet, s.cachetDataUrl);
  if (signature) images.push({ genre: "signature-image", url: signature });
  if (cachet) images.push({ genre: "cachet", url: cachet });
  return {
    lieuDate: `Fait à ${texte(s.villeSignature) || "________"}, le ${r.dateDocument}`,
    fonction: texte(s.signataireFonction) || "Le Responsable",
    images,
    signataire: [texte(s.signataireTitre), texte(s.signataireNom)].filter(Boolean).join(" "),
  };
}
