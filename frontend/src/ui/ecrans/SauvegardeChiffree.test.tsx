// @vitest-environment jsdom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  RefusFichierSauvegarde,
  type BilanRestauration,
  type Progression,
  type ResultatExportSauvegarde,
} from "../../donnees/port";
import { ContexteFermetures, PileFermetures } from "../cadre/fermetures";
import { parametresDepuis } from "../preferences/structure";
import { SauvegardeChiffree } from "./SauvegardeChiffree";

// A promise the test settles when it chooses, to see the dialog while the key is derived.
function differe<T>() {
  let tenir!: (v: T) => void;
  let rompre!: (e: Error) => void;
  const promesse = new Promise<T>((a, b) => {
    tenir = a;
    rompre = b;
  });
  return { promesse, tenir, rompre };
}

let racine: HTMLDivElement;
let fermetures: PileFermetures;
const port = { exporterSauvegarde: vi.fn(), restaurerSauvegarde: vi.fn() };
const changerParametres = vi.fn();
const rafraichirComptes = vi.fn();
const signaler = vi.fn();

const texte = () => racine.textContent ?? "";
const dialogue = () => racine.querySelector('[role="dialog"]');
const bouton = (libelle: string) =>
  [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === libelle);

async function cliquer(libelle: string) {
  const b = bouton(libelle);
  if (!b) throw new Error(`bouton absent : ${libelle}`);
  await act(async () => b.click());
  await act(async () => undefined);
}

async function saisirPhrase(valeur: string) {
  const champ = racine.querySelector('input[type="password"]') as HTMLInputElement;
  await act(async () => {
    champ.value = valeur;
    champ.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

async function choisirFichier(contenu: string | null) {
  const entree = racine.querySelector('input[type="file"]') as HTMLInputElement;
  const fichiers = contenu === null ? [] : [new File([contenu], "vln-sauvegarde-1.tavrix.json")];
  Object.defineProperty(entree, "files", { value: fichiers, configurable: true });
  await act(async () => void entree.dispatchEvent(new Event("change", { bubbles: true })));
  await act(async () => undefined);
}

beforeEach(async () => {
  racine = document.createElement("div");
  document.body.appendChild(racine);
  fermetures = new PileFermetures();
  vi.resetAllMocks();
  await act(async () => {
    render(
      <ContexteFermetures.Provider value={fermetures}>
        <SauvegardeChiffree
          port={port}
          changerParametres={changerParametres}
          rafraichirComptes={rafraichirComptes}
          signaler={signaler}
        />
      </ContexteFermetures.Provider>,
      racine,
    );
  });
});

afterEach(() => {
  render(null, racine);
  racine.remove();
});

describe("sauvegarde chiffrée", () => {
  it("refuse une phrase de 5 caractères, efface l'erreur à la frappe, montre l'attente puis le message", async () => {
    await cliquer("Exporter sauvegarde AES-256-GCM");
    expect(dialogue()?.getAttribute("aria-label")).toBe("Sauvegarde chiffrée AES-256-GCM");
    expect(texte()).toContain("Exporter une sauvegarde chiffrée");
    expect(texte()).toContain(
      "Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.",
    );
    expect(racine.querySelector('input[type="password"]')?.getAttribute("placeholder")).toBe("6 caractères minimum");

    await saisirPhrase("12345");
    await cliquer("Chiffrer et enregistrer");
    expect(texte()).toContain("La phrase secrète doit contenir au moins 6 caractères.");
    expect(port.exporterSauvegarde).not.toHaveBeenCalled();
    await saisirPhrase("123456");
    expect(texte()).not.toContain("au moins 6 caractères");

    const reponse = differe<ResultatExportSauvegarde>();
    port.exporterSauvegarde.mockReturnValue(reponse.promesse);
    await cliquer("Chiffrer et enregistrer");
    expect(port.exporterSauvegarde).toHaveBeenCalledWith("123456");
    expect(texte()).toContain("Vérification sécurisée…");
    const message = "Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /d/x.tavrix.json";
    await act(async () => reponse.tenir({ chemin: "/d/x.tavrix.json", message }));
    expect(dialogue()).toBeNull();
    expect(signaler).toHaveBeenCalledWith(message);
  });

  it.each([
    ["son propre message", "Session verrouillée.", "Session verrouillée."],
    ["« Échec de la sauvegarde. » sans message", "", "Échec de la sauvegarde."],
  ])("un export en échec garde le dialogue ouvert avec %s", async (_cas, erreur, attendu) => {
    port.exporterSauvegarde.mockRejectedValue(new Error(erreur));
    await cliquer("Exporter sauvegarde AES-256-GCM");
    await saisirPhrase("phrase secrète");
    await cliquer("Chiffrer et enregistrer");
    expect(dialogue()).not.toBeNull();
    expect(racine.querySelector('[role="alert"]')?.textContent).toBe(attendu);
    expect(signaler).not.toHaveBeenCalled();
  });

  it("restaure le fichier choisi : erreur unique puis paramètres, comptes et message", async () => {
    await choisirFichier(null);
    expect(dialogue()).toBeNull();
    await choisirFichier('{"version":1}');
    expect(texte()).toContain("Restaurer une sauvegarde chiffrée");

    port.restaurerSauvegarde.mockRejectedValueOnce(new Error("Document JSON illisible."));
    await saisirPhrase("mauvaise phrase");
    await cliquer("Déchiffrer et restaurer");
    expect(racine.querySelector('[role="alert"]')?.textContent).toBe(
      "Phrase secrète incorrecte ou fichier de sauvegarde invalide.",
    );
    expect(rafraichirComptes).not.toHaveBeenCalled();

    const bilan: BilanRestauration = { tables: 2, fiches: 7, structure: { nomOrganisme: "Lumière SARL" } };
    port.restaurerSauvegarde.mockResolvedValueOnce(bilan);
    await saisirPhrase("bonne phrase");
    await cliquer("Déchiffrer et restaurer");
    const [fichier, phrase] = port.restaurerSauvegarde.mock.lastCall as [File, string];
    expect([fichier.name, await fichier.text(), phrase]).toEqual([
      "vln-sauvegarde-1.tavrix.json",
      '{"version":1}',
      "bonne phrase",
    ]);
    expect(changerParametres).toHaveBeenCalledWith(parametresDepuis({ nomOrganisme: "Lumière SARL" }));
    expect(rafraichirComptes).toHaveBeenCalledTimes(1);
    expect(dialogue()).toBeNull();
    expect(signaler).toHaveBeenCalledWith("Sauvegarde restaurée : 2 module(s), 7 fiche(s).");
  });

  it("montre l'envoi du fichier puis la vérification, et dit un fichier trop gros ou un disque plein", async () => {
    await choisirFichier('{"version":1}');
    const reponse = differe<BilanRestauration>();
    let progression!: Progression;
    port.restaurerSauvegarde.mockImplementationOnce((_f: Blob, _p: string, suivre: Progression) => {
      progression = suivre;
      return reponse.promesse;
    });
    await saisirPhrase("bonne phrase");
    await cliquer("Déchiffrer et restaurer");
    await act(async () => progression(0.456));
    expect(racine.querySelector('[role="status"]')?.textContent).toBe("Envoi du fichier de sauvegarde : 45 %");
    expect(racine.querySelector("progress")?.value).toBe(45);
    await act(async () => progression(1));
    expect(racine.querySelector('[role="status"]')?.textContent).toBe("Vérification sécurisée…");
    expect(racine.querySelector("progress")).toBeNull();

    for (const refus of [
      "Fichier de sauvegarde trop volumineux : 2 Gio au plus.",
      "Espace disque insuffisant : l'opération n'a pas été enregistrée.",
    ]) {
      await act(async () => reponse.rompre(new RefusFichierSauvegarde(refus)));
      port.restaurerSauvegarde.mockRejectedValueOnce(new RefusFichierSauvegarde(refus));
      await cliquer("Déchiffrer et restaurer");
      expect(racine.querySelector('[role="alert"]')?.textContent).toBe(refus);
      expect(dialogue()).not.toBeNull();
    }
  });

  it("Annuler et Retour ferment le dialogue sans rien appeler", async () => {
    await cliquer("Exporter sauvegarde AES-256-GCM");
    await cliquer("Annuler");
    expect(dialogue()).toBeNull();
    await cliquer("Exporter sauvegarde AES-256-GCM");
    await act(async () => void fermetures.fermerDessus());
    expect(dialogue()).toBeNull();
    expect(port.exporterSauvegarde).not.toHaveBeenCalled();
  });
});
