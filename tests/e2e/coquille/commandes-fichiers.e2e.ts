import { existsSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { expect } from "@playwright/test";
import { testAvecProfil, type Velorin } from "../support/velorin";

// An owner unlocked on a temporary profile.
const test = testAvecProfil;
test.beforeEach(({ velorin }) => velorin.initialiser());

const enregistrer = (velorin: Velorin, nomFichier: string, contenuBase64: string) =>
  velorin.commande("enregistrer_fichier_local", {
    dossierApp: "TAVRIX Velorin Pro",
    nomFichier,
    contenuBase64,
    ouvrirApres: false,
  });

test.describe("enregistrer_fichier_local par le pont hôte", () => {
  test("écrit les octets dans Documents/TAVRIX Velorin Pro et rend le chemin", async ({ velorin, profil }) => {
    const octets = Buffer.from("%PDF-1.7\n\u00e9t\u00e9\n", "utf8");
    const reponse = await enregistrer(velorin, "Devis n°12.pdf", octets.toString("base64"));
    const attendu = join(profil, "Documents", "TAVRIX Velorin Pro", "Devis n_12.pdf");
    expect(reponse).toEqual({ statut: 200, ok: true, resultat: attendu });
    expect(readFileSync(attendu)).toEqual(octets);
  });

  test("un nom qui remonte les dossiers devient document-tavrix.pdf", async ({ velorin, profil }) => {
    const reponse = await enregistrer(velorin, "../../x", "YQ");
    expect(reponse.resultat).toBe(join(profil, "Documents", "TAVRIX Velorin Pro", "document-tavrix.pdf"));
    expect(readdirSync(profil).sort()).toEqual(["Documents", "donnees"]);
  });

  test("un nom de périphérique Windows est écrit sous un nom nettoyé", async ({ velorin, profil }) => {
    const reponse = await enregistrer(velorin, "NUL.pdf", "YQ");
    const attendu = join(profil, "Documents", "TAVRIX Velorin Pro", "_NUL.pdf");
    expect(reponse).toEqual({ statut: 200, ok: true, resultat: attendu });
    expect(readFileSync(attendu, "utf8")).toBe("a");
  });

  test("un ouvrirApres qui n'est pas un booléen est refusé avant toute écriture", async ({ velorin, profil }) => {
    const reponse = await velorin.commande("enregistrer_fichier_local", {
      dossierApp: "TAVRIX Velorin Pro",
      nomFichier: "x.pdf",
      contenuBase64: "YQ",
      ouvrirApres: "oui",
    });
    expect(reponse).toEqual({ statut: 200, ok: false, erreur: "Argument manquant ou invalide : ouvrirApres." });
    expect(existsSync(join(profil, "Documents"))).toBe(false);
  });

  test("un base64 invalide est refusé et n'écrit rien", async ({ velorin, profil }) => {
    mkdirSync(join(profil, "Documents"));
    const reponse = await enregistrer(velorin, "x.pdf", "a!b");
    expect(reponse).toEqual({ statut: 200, ok: false, erreur: "Caractère base64 invalide" });
    expect(existsSync(join(profil, "Documents", "TAVRIX Velorin Pro"))).toBe(false);
  });
});

test.describe("ouvrir_url_externe par le pont hôte", () => {
  test("refuse tout lien qui n'est pas https://wa.me/<chiffres>", async ({ velorin }) => {
    for (const url of [
      "http://wa.me/22670000000",
      "https://WA.ME/1",
      "https://exemple.fr/",
      'https://wa.me/336"&calc.exe&"',
    ]) {
      expect(await velorin.commande("ouvrir_url_externe", { url })).toEqual({
        statut: 200,
        ok: false,
        erreur: "Seule l'ouverture volontaire de WhatsApp est autorisée.",
      });
    }
  });
});
