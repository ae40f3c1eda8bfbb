// Countries the firm may work in, with the currency shown beside amounts.
export interface Pays {
  code: string;
  nom: string;
  indicatif: string;
  devise: string;
  deviseAffichee: string;
}

export const PAYS: readonly Pays[] = [
  { code: "CM", nom: "Cameroun", indicatif: "+237", devise: "XAF", deviseAffichee: "FCFA" },
  { code: "CF", nom: "République centrafricaine", indicatif: "+236", devise: "XAF", deviseAffichee: "FCFA" },
  { code: "CG", nom: "République du Congo", indicatif: "+242", devise: "XAF", deviseAffichee: "FCFA" },
  { code: "GA", nom: "Gabon", indicatif: "+241", devise: "XAF", deviseAffichee: "FCFA" },
  { code: "TD", nom: "Tchad", indicatif: "+235", devise: "XAF", deviseAffichee: "FCFA" },
  { code: "BJ", nom: "Bénin", indicatif: "+229", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "BF", nom: "Burkina Faso", indicatif: "+226", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "CI", nom: "Côte d'Ivoire", indicatif: "+225", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "ML", nom: "Mali", indicatif: "+223", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "NE", nom: "Niger", indicatif: "+227", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "SN", nom: "Sénégal", indicatif: "+221", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "TG", nom: "Togo", indicatif: "+228", devise: "XOF", deviseAffichee: "FCFA" },
  { code: "CD", nom: "République démocratique du Congo", indicatif: "+243", devise: "CDF", deviseAffichee: "CDF" },
];

export function paysDe(code: unknown): Pays {
  return PAYS.find((p) => p.code === code) ?? PAYS.find((p) => p.code === "CG")!;
}

export const libellePays = (p: Pays) => `${p.nom} (${p.indicatif} — ${p.deviseAffichee})`;

export const mentionsPays = (p: Pays) => `${p.nom}\nDevise : ${p.deviseAffichee} (${p.devise})`;
