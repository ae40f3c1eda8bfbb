import { describe, expect, it } from "vitest";
import { moduleParId, type ModuleDefinition } from "../catalogue/catalogue";
import { nomDossierApp } from "./fichiers";
import { lienWhatsApp, LONGUEUR_MAX_LIEN, MARQUE_ABREGE, NUMERO_SUPPORT_WHATSAPP, resumeFiche } from "./whatsapp";

describe("lien WhatsApp", () => {
  it.each([
    ["numéro écrit avec +, espaces et tirets", "+242 06-612 34 56", "242066123456"],
    ["numéro sans chiffre", "abc", NUMERO_SUPPORT_WHATSAPP],
    ["pas de numéro", undefined, NUMERO_SUPPORT_WHATSAPP],
  ])("%s", (_, numero, chiffres) =>
    expect(lienWhatsApp("Bonjour & à bientôt !", numero)).toEqual({
      url: `https://wa.me/${chiffres}?text=Bonjour%20%26%20%C3%A0%20bient%C3%B4t%20!`,
      abrege: false,
    }),
  );

  it.each([
    ["juste à la limite, gardé entier", "a".repeat(LONGUEUR_MAX_LIEN - "https://wa.me/1?text=".length), false],
    ["un caractère de trop", "a".repeat(LONGUEUR_MAX_LIEN - "https://wa.me/1?text=".length + 1), true],
    // Each "é" takes six characters in the link, each emoji twelve: cut between them, never inside.
    ["accents et emoji sur 200 000 caractères", "é😀".repeat(100_000), true],
  ])("message long : %s", (_, texte, abrege) => {
    const lien = lienWhatsApp(texte, "1");
    expect(lien.url.length).toBeLessThanOrEqual(LONGUEUR_MAX_LIEN);
    expect(lien.abrege).toBe(abrege);
    const message = new URL(lien.url).searchParams.get("text")!;
    if (!abrege) return expect(message).toBe(texte);
    expect(message.endsWith(MARQUE_ABREGE)).toBe(true);
    const debut = message.slice(0, -MARQUE_ABREGE.length);
    expect(texte.startsWith(debut)).toBe(true);
    // As much as fits: one more character of the message would not.
    const suivant = Array.from(texte)[Array.from(debut).length];
    expect(`https://wa.me/1?text=${encodeURIComponent(debut + suivant + MARQUE_ABREGE)}`.length).toBeGreaterThan(
      LONGUEUR_MAX_LIEN,
    );
  });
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
