import { describe, expect, it } from "vitest";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { nomDossierApp } from "./fichiers";
import { lienWhatsApp, NUMERO_SUPPORT_WHATSAPP, resumeFiche } from "./whatsapp";

describe("lien WhatsApp", () => {
  it.each([
    ["numéro écrit avec +, espaces et tirets", "+242 06-612 34 56", "242066123456"],
    ["numéro sans chiffre", "abc", NUMERO_SUPPORT_WHATSAPP],
    ["pas de numéro", undefined, NUMERO_SUPPORT_WHATSAPP],
  ])("%s", (_, numero, chiffres) =>
    expect(lienWhatsApp("Bonjour & à bientôt !", numero)).toBe(
      `https://wa.me/${chiffres}?text=Bonjour%20%26%20%C3%A0%20bient%C3%B4t%20!`,
    ),
  );
});

it("récapitulatif : champs remplis seulement, montants formatés, un montant nul gardé", () => {
  const module = moduleParId("module1") as ModuleDefinition;
  expect(
    resumeFiche(
      module,
      { id: "x", numero_chantier: "ELC-VLN-001", nom_client: "   ", montant_total: 480000, montant_verse: 0 },
      "Élec Plus",
      "FCFA",
    ),
  ).toBe(
    [
      "*Élec Plus — Chantier électrique*",
      "- N° devis / chantier : ELC-VLN-001",
      "- Total devis / facture : 480 000 FCFA",
      "- Avance encaissée : 0 FCFA",
    ].join("\n"),
  );
});

it.each([
  ["TAVRIX Velorin Pro", "TAVRIX Velorin Pro"],
  ["  Élec/Bâtiment: Pro ", "ElecBatiment Pro"],
  ["???", "TAVRIX"],
])("dossier de l'application pour %j", (nom, dossier) => expect(nomDossierApp(nom)).toBe(dossier));
