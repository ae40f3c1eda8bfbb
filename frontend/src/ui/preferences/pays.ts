import tablePays from "../../../../catalogue/pays.json";
import defauts from "../../../../catalogue/structure_defaut.json";

// Countries the firm may work in, with the currency shown beside amounts.
export interface Pays {
  code: string;
  nom: string;
  indicatif: string;
  devise: string;
  deviseAffichee: string;
}

// The same table the core reads, so the page and the stored settings always agree.
export const PAYS: readonly Pays[] = tablePays;

// An unknown code reads as the default settings' country, as in the core.
export function paysDe(code: unknown): Pays {
  return PAYS.find((p) => p.code === code) ?? PAYS.find((p) => p.code === defauts.paysCode) ?? PAYS[0];
}

export const libellePays = (p: Pays) => `${p.nom} (${p.indicatif} — ${p.deviseAffichee})`;

export const mentionsPays = (p: Pays) => `${p.nom}\nDevise : ${p.deviseAffichee} (${p.devise})`;
