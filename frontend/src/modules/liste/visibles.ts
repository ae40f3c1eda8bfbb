import type { Fiche } from "../../donnees/port";
import { sansAccents } from "../presentation/texte";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { estChampMontant, lireNombre } from "../../champs/nombres";

// Filtering and sorting of the list: pure, and cheap enough to rerun on every keystroke over
// ten thousand records (each record's search text is built once and kept beside it).

export const TOUS = "TOUS";
export type Sens = "asc" | "desc";

export function normaliserRecherche(texte: string): string {
  return sansAccents(texte).toLowerCase().trim();
}

function enTexte(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return "";
  return typeof valeur === "object" ? JSON.stringify(valeur) : String(valeur);
}

const textesRecherche = new WeakMap<Fiche, string>();

// Every value of the record, metadata included, so an id or a creation date finds it too.
export function texteRecherche(fiche: Fiche): string {
  let texte = textesRecherche.get(fiche);
  if (texte === undefined) {
    texte = normaliserRecherche(Object.values(fiche).map(enTexte).join(" "));
    textesRecherche.set(fiche, texte);
  }
  return texte;
}

export function filtrer(fiches: readonly Fiche[], filtreStatut: string, recherche: string): Fiche[] {
  const aiguille = normaliserRecherche(recherche);
  return fiches.filter(
    (f) =>
      (filtreStatut === TOUS || f.statut === filtreStatut) && (aiguille === "" || texteRecherche(f).includes(aiguille)),
  );
}

const collation = new Intl.Collator("fr");

function dateTriable(valeur: unknown): string {
  const texte = enTexte(valeur);
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(texte);
  return m ? `${m[3]}-${m[2]}-${m[1]}` : texte;
}

// Stable sort over the loaded order: keys are computed once, ties keep their position.
export function trier(fiches: readonly Fiche[], module: Module, colonne: string | null, sens: Sens): Fiche[] {
  if (!colonne) return [...fiches];
  const champ = module.champs.find((c) => c.cle === colonne);
  const signe = sens === "desc" ? -1 : 1;
  const indices = fiches.map((_, i) => i);
  if (champ && (estChampMontant(champ) || champ.type === "entier")) {
    const cles = fiches.map((f) => lireNombre(f[colonne]));
    indices.sort((a, b) => signe * (cles[a] - cles[b]) || a - b);
  } else if (champ?.type === "date") {
    const cles = fiches.map((f) => dateTriable(f[colonne]));
    indices.sort((a, b) => signe * (cles[a] < cles[b] ? -1 : cles[a] > cles[b] ? 1 : 0) || a - b);
  } else {
    const cles = fiches.map((f) => enTexte(f[colonne]));
    indices.sort((a, b) => signe * collation.compare(cles[a], cles[b]) || a - b);
  }
  return indices.map((i) => fiches[i]);
}

// The same header again flips the direction; another header starts ascending.
export function basculerTri(actuelle: string | null, sens: Sens, cliquee: string): { colonne: string; sens: Sens } {
  if (actuelle === cliquee) return { colonne: cliquee, sens: sens === "asc" ? "desc" : "asc" };
  return { colonne: cliquee, sens: "asc" };
}

export function trierParModification(fiches: readonly Fiche[]): Fiche[] {
  const cles = fiches.map((f) => enTexte(f.modifie_le));
  return fiches
    .map((_, i) => i)
    .sort((a, b) => (cles[a] < cles[b] ? 1 : cles[a] > cles[b] ? -1 : a - b))
    .map((i) => fiches[i]);
}
