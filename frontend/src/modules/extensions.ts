import type { ComponentChildren } from "preact";
import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";

// Places left in the module screen for the document and exchange tools (CSV, preview, blank
// form, PDF, printing, orientation, WhatsApp). Each receives what it needs and draws its own
// buttons; an absent entry leaves its place empty.
// What the list's tools receive; `visibles` already filtered and sorted.
export interface ContexteOutilsListe {
  module: Module;
  visibles: readonly Fiche[];
  peutEcrire: boolean;
  replier: () => void;
}

export interface OutilsDocuments {
  // Before "Alignement" in the list's tools (CSV, orientation).
  barreListe?: (contexte: ContexteOutilsListe) => ComponentChildren;
  // After "Alignement" (preview, blank form).
  documentsListe?: (contexte: ContexteOutilsListe) => ComponentChildren;
  // In the selection bar, after "Supprimer (n)".
  selection?: (contexte: { module: Module; selection: readonly Fiche[] }) => ComponentChildren;
  // Entries of a phone row's action sheet, between "Modifier" and "Supprimer".
  actionsLigne?: (contexte: { module: Module; fiche: Fiche; fermer: () => void }) => ComponentChildren;
  // After "Modifier" on the detail sheet.
  actionsFiche?: (contexte: { module: Module; fiche: Fiche; telephone: boolean }) => ComponentChildren;
}
