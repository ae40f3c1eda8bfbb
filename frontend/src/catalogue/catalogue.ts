// The module catalogue and the product record, typed. The data is the same JSON file the core
// compiles in, so both sides always describe the same modules.
import donnees from "../../../catalogue/catalogue.json";

export type TypeChamp = "texte" | "date" | "select" | "entier" | "montant" | "calcule" | "statut" | "textarea";

export type ValeurAuto = { code: string } | { date: "aujourdhui" };

// Formula of a computed field: a field read as a number, a constant, or an operation on sub-formulas.
export type Expression =
  | { champ: string }
  | { nombre: number }
  | { max: Expression[] }
  | { produit: Expression[] }
  | { difference: [Expression, Expression] };

export interface Champ {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  options?: string[];
  auto?: ValeurAuto;
  calcule?: Expression;
}

export type FormuleIndicateur =
  { type: "somme"; champ: string } | { type: "statut"; statut: string } | { type: "total" };

export interface Indicateur {
  libelle: string;
  estMontant: boolean;
  formule: FormuleIndicateur;
}

export interface DocumentModule {
  id: string;
  nom: string;
  format: "A4";
  signable: boolean;
}

export interface ModuleDefinition {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: Champ[];
  colonnes: string[];
  triDefaut: { colonne: string; sens: "asc" | "desc" };
  indicateurs: Indicateur[];
  documents: DocumentModule[];
  parametres: unknown[];
  exemples: Record<string, string | number>[];
}

export interface Produit {
  nom: string;
  finalite: string;
  identifiantPaquet: string;
  version: string;
  codeProduit: string;
}

export interface Catalogue {
  produit: Produit;
  modules: ModuleDefinition[];
}

// JSON imports are typed loosely (string where the catalogue has a closed set); the catalogue
// tests check the data against these types.
export const CATALOGUE: Catalogue = donnees as unknown as Catalogue;
export const PRODUIT: Produit = CATALOGUE.produit;
export const MODULES: readonly ModuleDefinition[] = CATALOGUE.modules;

export function moduleParId(id: string): ModuleDefinition | undefined {
  return MODULES.find((m) => m.id === id);
}

export function moduleParTable(table: string): ModuleDefinition | undefined {
  return MODULES.find((m) => m.table === table);
}

// The module to show for a requested id: the first module when the id matches none.
export function moduleAffiche(id: string | null | undefined): ModuleDefinition {
  return (id ? moduleParId(id) : undefined) ?? MODULES[0];
}

export function champParCle(module: ModuleDefinition, cle: string): Champ | undefined {
  return module.champs.find((c) => c.cle === cle);
}
