// PROVISOIRE: engine rules the module screens need before the engine's own versions land;
// each one is replaced by a re-export in moteur.ts as soon as it exists there.
import type { Fiche } from "../donnees/port";
import type { Champ, Expression, Indicateur, ModuleDefinition } from "../engine/catalogue";

const nombre = (v: unknown) => {
  const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
  return Number.isFinite(n) ? n : 0;
};
export function estMontantLike(champ: Pick<Champ, "cle" | "type">): boolean {
  return champ.type === "montant" || (champ.type === "calcule" && /total|reste|valeur|montant|cout|recette/.test(champ.cle));
}
const grouper = (n: number) => String(Math.abs(n)).replace(/\B(?=(\d{3})+(?!\d))/g, " ");
export function formaterMontant(v: unknown, devise: string): string {
  const n = Math.round(nombre(v));
  return `${n < 0 ? "-" : ""}${grouper(n)} ${devise}`;
}
export function evaluerIndicateur(ind: Indicateur, fiches: readonly Fiche[]): number {
  const f = ind.formule;
  if (f.type === "total") return fiches.length;
  if (f.type === "statut") return fiches.filter((x) => x.statut === f.statut).length;
  return fiches.reduce((s, x) => (String(x.statut ?? "") === "Annulée" ? s : s + nombre(x[f.champ])), 0);
}
function evaluer(e: Expression, v: Record<string, unknown>): number {
  if ("champ" in e) return nombre(v[e.champ]);
  if ("nombre" in e) return e.nombre;
  if ("max" in e) return Math.max(...e.max.map((x) => evaluer(x, v)));
  if ("produit" in e) return e.produit.reduce((p, x) => p * evaluer(x, v), 1);
  return evaluer(e.difference[0], v) - evaluer(e.difference[1], v);
}
export function calculerValeurs(module: ModuleDefinition, valeurs: Record<string, unknown>): Record<string, unknown> {
  const copie = { ...valeurs };
  for (const c of module.champs) if (c.type === "calcule" && c.calcule) copie[c.cle] = evaluer(c.calcule, copie);
  return copie;
}
const deux = (n: number) => String(n).padStart(2, "0");
export function dateDuJour(d = new Date()): string {
  return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()}`;
}
export function valeursInitiales(module: ModuleDefinition, maintenant = new Date()): Record<string, unknown> {
  const v: Record<string, unknown> = {};
  for (const c of module.champs) {
    if (c.auto && "code" in c.auto) v[c.cle] = `${c.auto.code}-${maintenant.getFullYear()}-${String(maintenant.getTime()).slice(-4).padStart(4, "0")}`;
    else if (c.type === "date") v[c.cle] = dateDuJour(maintenant);
    else if ((c.type === "select" || c.type === "statut") && c.options?.length) v[c.cle] = c.options[0];
    else v[c.cle] = "";
  }
  return v;
}
export function masquerDate(saisie: string): string {
  const iso = /^(\d{4})-(\d{2})-(\d{2})/.exec(saisie);
  if (iso) return `${iso[3]}/${iso[2]}/${iso[1]}`;
  const c = saisie.replace(/\D/g, "").slice(0, 8);
  return c.length <= 2 ? c : c.length <= 4 ? `${c.slice(0, 2)}/${c.slice(2)}` : `${c.slice(0, 2)}/${c.slice(2, 4)}/${c.slice(4)}`;
}
export function validerDate(texte: string): { valide: true; iso: string } | { valide: false; message: string } {
  const t = texte.trim();
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(t);
  if (!m) return { valide: false, message: "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)." };
  const [j, mo, a] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (mo < 1 || mo > 12) return { valide: false, message: "Le mois doit être compris entre 01 et 12." };
  if (a < 1900 || a > 2100) return { valide: false, message: "L'année doit être comprise entre 1900 et 2100." };
  if (j < 1 || j > new Date(a, mo, 0).getDate()) return { valide: false, message: `La date ${t} n'existe pas dans le calendrier.` };
  return { valide: true, iso: `${m[3]}-${m[2]}-${m[1]}` };
}
export const MESSAGE_DATE_OBLIGATOIRE = "La date est obligatoire (format JJ/MM/AAAA).";
export function verifierDateEnCours(texte: string, obligatoire: boolean): string | null {
  if (texte === "") return obligatoire ? MESSAGE_DATE_OBLIGATOIRE : null;
  const c = texte.replace(/\D/g, "");
  if (c.length >= 2 && (Number(c.slice(0, 2)) < 1 || Number(c.slice(0, 2)) > 31)) return "Le jour doit être compris entre 01 et 31.";
  if (c.length >= 4 && (Number(c.slice(2, 4)) < 1 || Number(c.slice(2, 4)) > 12)) return "Le mois doit être compris entre 01 et 12.";
  if (texte.length === 10) {
    const r = validerDate(texte);
    return r.valide ? null : r.message;
  }
  return null;
}
export function verifierDateEnSortie(texte: string, obligatoire: boolean): string | null {
  if (texte.trim() === "") return obligatoire ? MESSAGE_DATE_OBLIGATOIRE : null;
  const r = validerDate(texte);
  return r.valide ? null : r.message;
}
export function lireSaisieNombre(saisie: string): number | "" {
  const t = saisie.replace(/\s/g, "").replace(",", ".").replace(/[^0-9-]/g, "");
  if (t === "" || t === "-") return "";
  const n = Number(t);
  return Number.isFinite(n) ? n : "";
}
export function afficherNombreGroupe(valeur: unknown): string {
  if (valeur === "" || valeur === null || valeur === undefined) return "";
  const n = typeof valeur === "number" ? valeur : Number(valeur);
  if (!Number.isFinite(n)) return String(valeur);
  const t = Math.trunc(n);
  return `${t < 0 ? "-" : ""}${grouper(t)}`;
}
export function validerFiche(module: ModuleDefinition, valeurs: Record<string, unknown>): Record<string, string> {
  const erreurs: Record<string, string> = {};
  for (const c of module.champs) {
    const v = valeurs[c.cle];
    const vide = v === undefined || v === null || (typeof v === "string" && v.trim() === "");
    if (c.obligatoire && vide) erreurs[c.cle] = `Le champ « ${c.libelle} » est obligatoire.`;
    else if (!vide && c.type === "date") {
      const r = validerDate(String(v));
      if (!r.valide) erreurs[c.cle] = r.message;
    } else if (!vide && (c.type === "entier" || c.type === "montant") && Number(v) < 0) {
      erreurs[c.cle] = `Le champ « ${c.libelle} » ne peut pas être négatif.`;
    }
  }
  return erreurs;
}
