// Computed fields and key figures, evaluated from the catalogue's declarative formulas.
import type { Expression, FormuleIndicateur, ModuleDefinition } from "../catalogue/catalogue";
import { lireNombre, nombreStocke } from "./nombres";

export type Valeurs = Record<string, unknown>;

// Value of a formula on a record's values. Never fails: missing or non-numeric inputs count 0.
export function evaluerExpression(expression: Expression, valeurs: Valeurs): number {
  if ("champ" in expression) return lireNombre(valeurs[expression.champ]);
  if ("nombre" in expression) return lireNombre(expression.nombre);
  if ("max" in expression) {
    const args = expression.max.map((e) => evaluerExpression(e, valeurs));
    return args.length ? Math.max(...args) : 0;
  }
  if ("produit" in expression) {
    const args = expression.produit.map((e) => evaluerExpression(e, valeurs));
    return args.length ? args.reduce((p, x) => p * x, 1) : 0;
  }
  if ("difference" in expression && expression.difference.length === 2) {
    const [a, b] = expression.difference;
    return evaluerExpression(a, valeurs) - evaluerExpression(b, valeurs);
  }
  return 0;
}

// A copy of the values with every computed field evaluated, in catalogue order, each result
// visible to the formulas after it. The form shows and saves this copy.
export function appliquerCalcules<T extends Valeurs>(module: ModuleDefinition, valeurs: T): T {
  const copie: Valeurs = { ...valeurs };
  for (const champ of module.champs) {
    if (champ.calcule) copie[champ.cle] = nombreStocke(evaluerExpression(champ.calcule, copie));
  }
  return copie as T;
}

// Key figure over the records a list shows. Sums skip records whose status is exactly "Annulée".
export function evaluerIndicateur(formule: FormuleIndicateur, fiches: readonly Valeurs[]): number {
  switch (formule.type) {
    case "somme":
      return fiches.reduce((s, f) => (f.statut === "Annulée" ? s : s + lireNombre(f[formule.champ])), 0);
    case "statut":
      return fiches.filter((f) => f.statut === formule.statut).length;
    case "total":
      return fiches.length;
  }
}

export function evaluerIndicateurs(module: ModuleDefinition, fiches: readonly Valeurs[]): number[] {
  return module.indicateurs.map((i) => evaluerIndicateur(i.formule, fiches));
}
