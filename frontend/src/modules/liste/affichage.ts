import type { Fiche } from "../../donnees/port";
import type { Champ, ModuleDefinition as Module } from "../../catalogue/catalogue";
import { evaluerIndicateur } from "../../champs/formules";
import { estChampMontant, formaterMontant, lireNombre } from "../../champs/nombres";

// What the list shows beside the records themselves: figures, badges, labels, phone columns.

export interface IndicateurAffiche {
  libelle: string;
  valeur: string;
}

// Example records do not count in the figures, unless nothing else is visible.
export function indicateursAffiches(module: Module, visibles: readonly Fiche[], devise: string): IndicateurAffiche[] {
  const reelles = visibles.filter((f) => !f.est_exemple);
  const base = reelles.length > 0 ? reelles : visibles;
  return module.indicateurs.map((ind) => {
    const n = evaluerIndicateur(ind.formule, base);
    return { libelle: ind.libelle, valeur: ind.estMontant ? formaterMontant(n, devise) : String(Math.round(n)) };
  });
}

export type CouleurBadge = "vert" | "orange" | "rouge" | "gris" | "bleu";

const REGLES_BADGE: ReadonlyArray<[CouleurBadge, readonly string[]]> = [
  ["vert", ["pay", "valid", "term", "actif", "service", "confirm"]],
  ["orange", ["attent", "cours", "bas", "planif", "garage", "suivi"]],
  ["rouge", ["annul", "rejet", "retard", "suspend"]],
  ["gris", ["archiv"]],
];

export function couleurBadge(statut: unknown): CouleurBadge {
  const texte = String(statut ?? "").toLowerCase();
  return REGLES_BADGE.find(([, mots]) => mots.some((m) => texte.includes(m)))?.[0] ?? "bleu";
}

const CLES_LIBELLE = [
  "numero_evenement",
  "numero_contrat",
  "immatriculation",
  "nom_complet",
  "designation",
  "libelle",
  "numero_dossier",
  "code_client",
  "code_produit",
  "reference_article",
  "numero",
];

const texteNonVide = (v: unknown) => (v === null || v === undefined ? "" : String(v).trim());

// The name a record goes by in titles and confirmations.
export function libelleFiche(module: Module, fiche: Fiche): string {
  for (const cle of CLES_LIBELLE) {
    const v = texteNonVide(fiche[cle]);
    if (v) return v;
  }
  for (const champ of module.champs) {
    if (/^(numero|reference|code)/.test(champ.cle)) {
      const v = texteNonVide(fiche[champ.cle]);
      if (v) return v;
    }
  }
  return fiche.id;
}

function estColonneMontantTelephone(champ: Champ | undefined): boolean {
  if (!champ) return false;
  if (champ.type === "montant") return true;
  return (
    champ.type === "calcule" &&
    /montant|solde|total|verse|attendu|arriere|avance|cout|prix|part_/.test(champ.cle) &&
    !/moyenne|pct/.test(champ.cle)
  );
}

// Three columns fit a phone: the reference, what identifies the row, its amount or status.
export function colonnesTelephone(module: Module): string[] {
  const champ = (cle: string) => module.champs.find((c) => c.cle === cle);
  const statut = module.colonnes.find((c) => champ(c)?.type === "statut");
  const montant = module.colonnes.slice(1).find((c) => estColonneMontantTelephone(champ(c)));
  const limite = statut ? 2 : 3;
  const choisies = [module.colonnes[0]];
  for (const c of module.colonnes.slice(1)) {
    if (choisies.length >= limite) break;
    if (c !== statut && c !== montant) choisies.push(c);
  }
  if (montant) {
    if (choisies.length < limite) choisies.push(montant);
    else choisies[choisies.length - 1] = montant;
  }
  if (statut) choisies.push(statut);
  return choisies;
}

const pourComparer = (t: string) => t.toLowerCase().replace(/é/g, "e").replace(/û/g, "u").replace(/à/g, "a");

const ENTETES_COURTS: ReadonlyArray<[(t: string) => boolean, string]> = [
  [(t) => t.startsWith("immatriculation"), "Véhicule"],
  [(t) => t.startsWith("numero") || t.includes("n°"), "Réf."],
  [(t) => t.startsWith("categorie"), "Cat."],
  [(t) => t.startsWith("conducteur"), "Conducteur"],
  [(t) => t.startsWith("statut"), "Statut"],
  [(t) => t.startsWith("date"), "Date"],
  [(t) => t.startsWith("montant reellement verse"), "Versé"],
  [(t) => t.startsWith("montant attendu"), "Attendu"],
  [(t) => t.startsWith("reste a verser") || t.includes("arrier"), "Arriéré"],
  [(t) => t.startsWith("solde"), "Solde"],
  [(t) => t.startsWith("cout total"), "Coût"],
  [(t) => t.startsWith("montant"), "Montant"],
  [(t) => t.startsWith("prix"), "Prix"],
];

export function enteteCourt(libelle: string): string {
  const texte = libelle.replace(/\([^)]*\)/g, "").trim();
  const compare = pourComparer(texte);
  const regle = ENTETES_COURTS.find(([correspond]) => correspond(compare));
  if (regle) return regle[1];
  if (texte.length <= 13) return texte;
  const premier = texte.split(" ")[0];
  return premier.length >= 4 && premier.length <= 13 ? premier : texte.slice(0, 12);
}

export function estColonneMontant(module: Module, cle: string): boolean {
  const champ = module.champs.find((c) => c.cle === cle);
  return champ !== undefined && estChampMontant(champ);
}

// Sum of each amount column over the visible rows, examples included.
export function totauxColonnes(visibles: readonly Fiche[], colonnesMontant: readonly string[]): Record<string, number> {
  const totaux: Record<string, number> = {};
  for (const cle of colonnesMontant) {
    let somme = 0;
    for (const f of visibles) somme += lireNombre(f[cle]);
    totaux[cle] = Math.round(somme * 100) / 100;
  }
  return totaux;
}

export function ligneCompte(nombre: number, tousExemples: boolean, peutEcrire: boolean): string {
  const mot = nombre >= 2 ? "éléments" : "élément";
  return `${nombre} ${mot}${tousExemples ? " (exemples)" : ""}${peutEcrire ? "" : " · Lecture seule"}`;
}
