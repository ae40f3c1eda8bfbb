// Initial values of a new record. The instant is passed in so codes and dates are testable.
import type { ModuleDefinition } from "../catalogue/catalogue";

// One instant seen twice: milliseconds since 1970 (for codes) and the local calendar date.
export interface InstantLocal {
  ms: number;
  annee: number;
  mois: number;
  jour: number;
}

export function instantLocal(ms: number = Date.now()): InstantLocal {
  const d = new Date(ms);
  return { ms, annee: d.getFullYear(), mois: d.getMonth() + 1, jour: d.getDate() };
}

const deux = (n: number) => String(n).padStart(2, "0");

// "CHA-2026-0042": prefix, local year, last four digits of the milliseconds.
export function codeAutomatique(prefixe: string, instant: InstantLocal): string {
  const fin = (((instant.ms % 10000) + 10000) % 10000).toString().padStart(4, "0");
  return `${prefixe}-${String(instant.annee).padStart(4, "0")}-${fin}`;
}

export function dateDuJour(instant: InstantLocal): string {
  return `${deux(instant.jour)}/${deux(instant.mois)}/${String(instant.annee).padStart(4, "0")}`;
}

// Automatic value, else today for a date, else the first option of a drop-down, else "".
export function valeursInitiales(module: ModuleDefinition, instant: InstantLocal): Record<string, string> {
  const valeurs: Record<string, string> = {};
  for (const champ of module.champs) {
    if (champ.auto && "code" in champ.auto) valeurs[champ.cle] = codeAutomatique(champ.auto.code, instant);
    else if (champ.auto || champ.type === "date") valeurs[champ.cle] = dateDuJour(instant);
    else valeurs[champ.cle] = champ.options?.[0] ?? "";
  }
  return valeurs;
}
