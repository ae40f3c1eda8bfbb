import type { Fiche } from "../donnees/port";
import { champParCle, moduleParTable } from "../catalogue/catalogue";

// One record changed on two sides: this device's version and the other side's. "wifi" when a
// save met a newer stored version, "paquet" when a synchronisation package carried it.
export interface EntreeConflit {
  table: string;
  id: string;
  local: Fiche;
  distant: Fiche;
  source: "wifi" | "paquet";
}

export type ChoixConflit = "local" | "distant";

// Stamps and flags every copy carries differently; comparing them would only hide the fields.
const CHAMPS_TECHNIQUES = new Set([
  "id",
  "op_uuid",
  "cree_le",
  "modifie_le",
  "version_enregistrement",
  "est_exemple",
  "est_formation",
]);

export interface LigneConflit {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

const enTexte = (v: unknown) =>
  v === undefined || v === null ? "—" : typeof v === "object" ? JSON.stringify(v) : String(v);

export const titreConflit = (restants: number) =>
  `Conflit de synchronisation (${restants} restant${restants > 1 ? "s" : ""})`;

export const nomModuleDeTable = (table: string) => moduleParTable(table)?.nom ?? table;

export const versionAffichee = (fiche: Fiche) => fiche.version_enregistrement ?? 1;

// One row per member present on either side, technical ones left out, labelled as the module's form.
export function lignesConflit(entree: EntreeConflit): LigneConflit[] {
  const module = moduleParTable(entree.table);
  const cles = [...new Set([...Object.keys(entree.local), ...Object.keys(entree.distant)])].filter(
    (c) => !CHAMPS_TECHNIQUES.has(c),
  );
  return cles.map((cle) => {
    const local = enTexte(entree.local[cle]);
    const distant = enTexte(entree.distant[cle]);
    const libelle = (module && champParCle(module, cle)?.libelle) ?? cle;
    return { cle, libelle, local, distant, differe: local !== distant };
  });
}

export const messageResolution = (id: string, choix: ChoixConflit) =>
  `Conflit résolu sur ${id.slice(0, 10)} (${choix === "local" ? "version locale conservée" : "version distante appliquée"}).`;
