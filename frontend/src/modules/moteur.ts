// TEMPORAIRE: stands in for the shared engine until its branch is merged; replaced then by
// re-exports of the engine so the module screens have one seam onto it.
import catalogueJson from "../../../catalogue/catalogue.json";
import type { ChampPresente } from "./presentation/champ";
import type { Fiche } from "../donnees/port";

export interface Champ extends ChampPresente {
  auto?: { code?: string; date?: string };
  calcule?: unknown;
}
export interface Indicateur {
  libelle: string;
  estMontant: boolean;
  formule: { type: "somme"; champ: string } | { type: "statut"; statut: string } | { type: "total" };
}
export interface Module {
  id: string;
  nom: string;
  nomCourt: string;
  table: string;
  objetCentral: string;
  champs: Champ[];
  colonnes: string[];
  triDefaut: { colonne: string; sens: "asc" | "desc" };
  indicateurs: Indicateur[];
}
export const MODULES = (catalogueJson as unknown as { modules: Module[] }).modules;
export function moduleParId(id: string): Module {
  return MODULES.find((m) => m.id === id) ?? MODULES[0];
}

const nombre = (v: unknown) => {
  const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
  return Number.isFinite(n) ? n : 0;
};
export function estMontantLike(champ: ChampPresente): boolean {
  return champ.type === "montant" || (champ.type === "calcule" && /total|reste|valeur|montant|cout|recette/.test(champ.cle));
}
export function formaterMontant(v: unknown, devise: string): string {
  const n = Math.round(nombre(v));
  const s = String(Math.abs(n)).replace(/\B(?=(\d{3})+(?!\d))/g, " ");
  return `${n < 0 ? "-" : ""}${s} ${devise}`;
}
export function evaluerIndicateur(ind: Indicateur, fiches: readonly Fiche[]): number {
  const f = ind.formule;
  if (f.type === "total") return fiches.length;
  if (f.type === "statut") return fiches.filter((x) => x.statut === f.statut).length;
  return fiches.reduce((s, x) => (String(x.statut ?? "") === "Annulée" ? s : s + nombre(x[f.champ])), 0);
}
