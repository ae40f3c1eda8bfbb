// @vitest-environment jsdom
// Over 300 lines: the module screen's flows (form, sheet, deletion, conflict, Back) share one
// in-memory port and one rendering of the real screen; splitting them would copy that harness.
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConflitVersion, type Fiche, type Permissions, type PortDonnees } from "../donnees/port";
import { ContexteFermetures, PileFermetures } from "../ui/cadre/fermetures";
import { etatInitial, naviguer, retour } from "../ui/cadre/navigation";
import { stockageMemoire } from "../ui/preferences/memoire.test-support";
import type { Stockage } from "../ui/preferences/stockage";
import type { Fenetre } from "../ui/preferences/useFenetre";
import { parametresDepuis } from "../ui/preferences/structure";
import { moduleParId } from "../catalogue/catalogue";
import { EcranModule } from "./EcranModule";
import { MESSAGE_ENREGISTRE_HORS_LIGNE } from "./formulaire/useFormulaire";

// An in-memory port: just enough store behaviour for the screen's own flows.
class PortMemoire {
  tables: Record<string, Fiche[]> = {};
  refus: string | null = null;
  // A phone that cannot reach its host keeps the save for later.
  horsLigne = false;
  suppressions: string[][] = [];
  bases: Array<number | undefined> = [];
  resolutions: Array<{ local: Fiche; distant: Fiche; choix: string }> = [];
  async lireTable(table: string) {
    return [...(this.tables[table] ?? [])];
  }
  async enregistrerFiche(table: string, valeurs: Record<string, unknown>, formation: boolean, versionBase?: number) {
    if (this.refus) throw new Error(this.refus);
    this.bases.push(versionBase);
    const stockee = this.tables[table]?.find((f) => f.id === valeurs.id);
    if (stockee && versionBase !== undefined && (stockee.version_enregistrement ?? 1) > versionBase)
      throw new ConflitVersion(stockee);
    const id = typeof valeurs.id === "string" ? valeurs.id : `id-${Math.random()}`;
    const fiche: Fiche = {
      ...valeurs,
      id,
      est_formation: formation,
      version_enregistrement: 1,
      modifie_le: new Date().toISOString(),
    };
    this.tables[table] = [...(this.tables[table] ?? []).filter((f) => f.id !== id), fiche];
    return { fiche, enAttente: this.horsLigne };
  }
  async resoudreConflit(_table: string, local: Fiche, distant: Fiche, choix: string) {
    this.resolutions.push({ local, distant, choix });
    return { ...(choix === "local" ? local : distant), version_enregistrement: 3 };
  }
  async supprimerFiches(table: string, ids: string[]) {
    this.suppressions.push(ids);
    this.tables[table] = (this.tables[table] ?? []).filter((f) => !ids.includes(f.id));
    return ids.length;
  }
}

const TOUT: Permissions = {
  peutEcrire: true,
  peutSupprimer: true,
  peutGererEquipe: true,
  peutGererParametres: true,
  peutVoirAudit: true,
};
const LECTEUR: Permissions = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

let racine: HTMLDivElement;
let port: PortMemoire;
let stockage: ReturnType<typeof stockageMemoire>;
let fermetures: PileFermetures;
let retourSousVue: (() => boolean) | null;
const donneesModifiees = vi.fn();
const BUREAU: Fenetre = { classe: "bureau", telephone: false };
const TELEPHONE: Fenetre = { classe: "telephone", telephone: true };

async function afficher(
  moduleId: string,
  { permissions = TOUT, stockageUtilise = stockage as Stockage, fenetre = BUREAU } = {},
) {
  const session = {
    compte: { id: "u1", nom_complet: "Chef", identifiant: "chef", role: "proprietaire", actif: true },
    permissions,
    parametres: parametresDepuis(null),
    devise: "FCFA",
    formation: false,
    collaborateur: false,
  } as const;
  await act(async () => {
    render(
      <ContexteFermetures.Provider value={fermetures}>
        <EcranModule
          moduleId={moduleId}
          port={port as unknown as PortDonnees}
          session={session}
          fenetre={fenetre}
          stockage={stockageUtilise}
          signalerModification={() => undefined}
          enregistrerRetourSousVue={(g) => (retourSousVue = g)}
          donneesModifiees={donneesModifiees}
        />
      </ContexteFermetures.Provider>,
      racine,
    );
  });
  await act(async () => undefined);
}

// The frame's single Back, from inside a module.
function retourUnique() {
  const dansModule = naviguer(etatInitial("module1"), { type: "module", moduleId: "module1" }, TOUT, false);
  return retour(dansModule, { fermerDessus: () => fermetures.fermerDessus(), retourSousVue }).etape;
}

const $ = <T extends Element = HTMLElement>(selecteur: string) => racine.querySelector(selecteur) as T;
const texte = () => racine.textContent ?? "";
const bouton = (libelle: string) =>
  [...racine.querySelectorAll("button")].find(
    (b) => b.textContent?.trim() === libelle || b.getAttribute("aria-label") === libelle,
  );

async function cliquer(element: Element | undefined | null) {
  if (!element) throw new Error("élément absent");
  await act(async () => {
    (element as HTMLElement).click();
  });
  await act(async () => undefined);
}

async function saisir(selecteur: string, valeur: string) {
  const champ = $<HTMLInputElement>(selecteur);
  await act(async () => {
    champ.dispatchEvent(new FocusEvent("focus"));
    champ.value = valeur;
    champ.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

async function quitter(selecteur: string) {
  await act(async () => {
    $(selecteur).dispatchEvent(new FocusEvent("blur"));
  });
}

beforeEach(() => {
  racine = document.createElement("div");
  document.body.appendChild(racine);
  port = new PortMemoire();
  stockage = stockageMemoire();
  fermetures = new PileFermetures();
  retourSousVue = null;
  window.IntersectionObserver = class {
    observe() {}
    disconnect() {}
  } as unknown as typeof IntersectionObserver;
});

afterEach(() => {
  render(null, racine);
  racine.remove();
});

describe("new record form", () => {
  it("proposes the automatic values, recomputes totals live and saves", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    const annee = new Date().getFullYear();
    expect($<HTMLInputElement>("#champ-numero_chantier").value).toMatch(new RegExp(`^CHA-${annee}-\\d{4}$`));
    expect($<HTMLSelectElement>("#champ-type_batiment").value).toBe("Maison / Villa neuve");
    expect($<HTMLInputElement>("#champ-montant_total").value).toBe("0 FCFA");
    await saisir("#champ-nom_client", "M. Mpika");
    await saisir("#champ-quantite", "2");
    await saisir("#champ-prix_unitaire", "100 000");
    await saisir("#champ-montant_verse", "250000");
    expect($<HTMLInputElement>("#champ-montant_total").value).toBe("200 000 FCFA");
    expect($<HTMLInputElement>("#champ-reste_a_payer").value).toBe("0 FCFA");
    await cliquer(bouton("Enregistrer"));
    expect(texte()).toContain("Enregistrement créé avec succès.");
    const [fiche] = port.tables.chantiers_devis;
    expect(fiche).toMatchObject({
      quantite: 2,
      prix_unitaire: 100000,
      montant_total: 200000,
      reste_a_payer: 0,
      est_exemple: false,
    });
    expect(stockage.donnees.get("tavrix-draft-module1-op")).toBeUndefined();
    expect(donneesModifiees).toHaveBeenCalled();
  });

  it("a save kept on the phone for later says so, and the draft is done with", async () => {
    port.horsLigne = true;
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-nom_client", "M. Mpika");
    await saisir("#champ-quantite", "1");
    await saisir("#champ-prix_unitaire", "5000");
    await saisir("#champ-montant_verse", "0");
    await cliquer(bouton("Enregistrer"));
    expect(texte()).toContain(MESSAGE_ENREGISTRE_HORS_LIGNE);
    expect(texte()).not.toContain("avec succès");
    expect(port.tables.chantiers_devis).toHaveLength(1);
    expect(stockage.donnees.get("tavrix-draft-module1-op")).toBeUndefined();
  });

  it("shows every refusal under its field and saves nothing", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-nom_client", "   ");
    await saisir("#champ-montant_verse", "-5");
    await cliquer(bouton("Enregistrer"));
    const sous = (cle: string) => racine.querySelector(`[data-cle=${cle}] .mod-erreur`)?.textContent;
    expect(sous("nom_client")).toBe("Le champ « Client / Propriétaire » est obligatoire.");
    expect(sous("quantite")).toBe("Le champ « Nb tranches / lots » est obligatoire.");
    expect(sous("montant_verse")).toBe("Le champ « Avance encaissée » ne peut pas être négatif.");
    expect(port.tables.chantiers_devis).toBeUndefined();
  });

  it("keeps an abandoned entry for the next new form, and keeps values when the core refuses", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-nom_client", "Boutique Prestige");
    await cliquer(bouton("Annuler"));
    expect(texte()).toContain("Modifications non enregistrées");
    await cliquer(bouton("Abandonner"));
    await cliquer(bouton("Nouveau"));
    expect($<HTMLInputElement>("#champ-nom_client").value).toBe("Boutique Prestige");
    expect($<HTMLInputElement>("#champ-numero_chantier").value).toMatch(/^CHA-/);

    port.refus = "Disque plein : enregistrement impossible.";
    await saisir("#champ-quantite", "1");
    await saisir("#champ-prix_unitaire", "5");
    await saisir("#champ-montant_verse", "0");
    await cliquer(bouton("Enregistrer"));
    expect(texte()).toContain("Disque plein : enregistrement impossible.");
    expect($<HTMLInputElement>("#champ-nom_client").value).toBe("Boutique Prestige");
    expect(stockage.donnees.get("tavrix-draft-module1-op")).toContain("Boutique Prestige");
  });

  it("puts feedback where the eye is: first error focused, errors gone once edited, failure beside the button", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-nom_client", "");
    await saisir("#champ-date_debut", "31/04/2026");
    await cliquer(bouton("Enregistrer"));
    const sous = (cle: string) => racine.querySelector(`[data-cle=${cle}] .mod-erreur`)?.textContent;
    expect(document.activeElement?.id).toBe("champ-date_debut");
    expect(sous("nom_client")).toBe("Le champ « Client / Propriétaire » est obligatoire.");

    await saisir("#champ-nom_client", "Villa Kintélé");
    expect(sous("nom_client")).toBeUndefined();
    expect(sous("quantite")).toBe("Le champ « Nb tranches / lots » est obligatoire.");
    await cliquer(racine.querySelector("[data-cle=date_debut] [title^='Choisir dans le calendrier']"));
    await cliquer(bouton("Aujourd'hui"));
    expect(sous("date_debut")).toBeUndefined();

    port.refus = "Disque plein : enregistrement impossible.";
    await saisir("#champ-quantite", "1");
    await saisir("#champ-montant_verse", "0");
    await saisir("#champ-prix_unitaire", "5");
    await cliquer(bouton("Enregistrer"));
    expect($(".mod-formulaire-boutons [role=alert]").textContent).toBe("Disque plein : enregistrement impossible.");
    expect($(".mod-message")).toBeNull();

    port.refus = null;
    await cliquer(bouton("Enregistrer"));
    expect($(".mod-message").textContent).toContain("Enregistrement créé avec succès.");
    await cliquer(bouton("Nouveau"));
    expect($(".mod-message")).toBeNull();
  });

  it("shows a field's hint when its mark is tapped, until tapped again or Back", async () => {
    await afficher("module1", { fenetre: TELEPHONE });
    await cliquer(bouton("Nouveau"));
    const marque = $("[data-cle=date_debut] .mod-aide-marque");
    const bulle = () => racine.querySelector("[data-cle=date_debut] [role=note]")?.textContent;
    await cliquer(marque);
    expect(bulle()).toBe(marque.title);
    await cliquer(marque);
    expect(bulle()).toBeUndefined();
    await cliquer(marque);
    await act(async () => {
      retourUnique();
    });
    expect(bulle()).toBeUndefined();
    expect(racine.querySelector(".mod-formulaire")).not.toBeNull();
  });

  it("masks dates as typed and pasted, and checks them on leaving", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-date_debut", "29022025");
    expect($<HTMLInputElement>("#champ-date_debut").value).toBe("29/02/2025");
    await quitter("#champ-date_debut");
    expect(racine.querySelector("[data-cle=date_debut] .mod-erreur")?.textContent).toBe(
      "La date 29/02/2025 n'existe pas dans le calendrier.",
    );
    await saisir("#champ-date_fin_prevue", "2026-11-20");
    expect($<HTMLInputElement>("#champ-date_fin_prevue").value).toBe("20/11/2026");
  });

  it("lets Back close the calendar before leaving the form", async () => {
    await afficher("module1");
    await cliquer(bouton("Nouveau"));
    await cliquer(racine.querySelector("[data-cle=date_debut] button[title^='Choisir']"));
    expect(texte()).toContain("Aujourd'hui");
    await act(async () => {
      expect(retourUnique()).toBe("fermeture");
    });
    expect(texte()).not.toContain("Aujourd'hui");
    await act(async () => {
      expect(retourUnique()).toBe("sous-vue");
    });
    expect(racine.querySelector("form")).toBeNull();
    await act(async () => {
      expect(retourUnique()).toBe("historique");
    });
  });
});

describe("saving over someone else's change", () => {
  it("shows both versions instead of overwriting, and writes the one kept", async () => {
    const ouverte: Fiche = { ...moduleParId("module5")!.exemples[0], id: "c1", version_enregistrement: 1 };
    port.tables.caisse_elec = [ouverte];
    await afficher("module5");
    await cliquer(racine.querySelector("button[data-action='modifier']"));
    // A phone saves the record while the form is open.
    port.tables.caisse_elec = [{ ...ouverte, libelle_operation: "Avance téléphone", version_enregistrement: 2 }];
    await saisir("#champ-libelle_operation", "Avance bureau");
    await cliquer(bouton("Mettre à jour"));

    expect(port.bases).toEqual([1]);
    expect(port.tables.caisse_elec[0].libelle_operation).toBe("Avance téléphone");
    expect(texte()).toContain("Conflit de synchronisation (1 restant)");
    expect(texte()).toContain("Conflit Wi-Fi (HTTP 409)");
    expect(texte()).toContain("Ma version locale (v1)");
    expect(texte()).toContain("Version distante / Maître (v2)");
    expect(racine.querySelector("tr.difference")?.textContent).toContain("Avance bureau");

    await cliquer(bouton("Garder ma version locale"));
    expect(port.resolutions).toHaveLength(1);
    expect(port.resolutions[0].choix).toBe("local");
    expect(port.resolutions[0].local.libelle_operation).toBe("Avance bureau");
    expect(port.resolutions[0].distant.libelle_operation).toBe("Avance téléphone");
    expect(texte()).toContain("Conflit résolu sur c1 (version locale conservée).");
    expect(texte()).not.toContain("Conflit de synchronisation");
  });
});

describe("list", () => {
  it("deletes a selection after confirmation and reports the count", async () => {
    port.tables.caisse_elec = [1, 2, 3, 4, 5, 6].map((i) => ({
      id: `c${i}`,
      numero_piece: `CAI-${i}`,
      statut: "Validé",
      modifie_le: `2026-01-0${i}`,
    }));
    await afficher("module5");
    await cliquer($("input[aria-label='Tout sélectionner']"));
    const cases = [...racine.querySelectorAll<HTMLInputElement>("tbody input[type=checkbox]")];
    await cliquer(cases[0]);
    await cliquer(bouton("Supprimer (5)"));
    expect(texte()).toContain(
      "Voulez-vous supprimer définitivement 5 élément(s) sélectionné(s) ? Cette opération est enregistrée dans le journal d'audit SHA-256.",
    );
    await cliquer(bouton("Confirmer la suppression"));
    expect(port.suppressions).toHaveLength(1);
    expect(port.suppressions[0]).toHaveLength(5);
    expect(texte()).toContain("5 élément(s) supprimé(s) définitivement.");
    expect(texte()).toContain("1 élément");
  });

  it("closes on Back what opened last: the row's action sheet, then the tools drawer", async () => {
    port.tables.caisse_elec = [{ id: "c1", numero_piece: "CAI-1", statut: "Validé" }];
    await afficher("module5", { fenetre: TELEPHONE });
    await cliquer(bouton("Outils ▾"));
    await cliquer(bouton("Actions"));
    expect(texte()).toContain("Ouvrir la fiche détaillée");
    await act(async () => {
      expect(retourUnique()).toBe("fermeture");
    });
    expect([texte().includes("Ouvrir la fiche détaillée"), bouton("Outils ▴")]).toEqual([false, expect.anything()]);
    await act(async () => {
      expect(retourUnique()).toBe("fermeture");
    });
    expect(bouton("Outils ▾")).toBeDefined();
  });

  it("keeps working when the browser refuses its storage", async () => {
    port.tables.caisse_elec = [{ id: "c1", numero_piece: "CAI-1", statut: "Validé" }];
    await afficher("module5", { stockageUtilise: stockageMemoire({}, true) });
    expect(texte()).toContain("CAI-1");
    await cliquer(bouton("Alignement"));
    await cliquer(bouton("Droite"));
    expect(bouton("Alignement (1)")).toBeDefined();
    await cliquer(bouton("Nouveau"));
    await saisir("#champ-libelle_operation", "Achat gaines");
    expect($<HTMLInputElement>("#champ-numero_piece").value).toMatch(/^CAI-/);
  });

  it("shows a reader no creation or edit, and says the list is read-only", async () => {
    port.tables.chantiers_devis = [{ id: "a", numero_chantier: "CHA-1", statut: "Tirage câbles en cours" }];
    await afficher("module1", { permissions: LECTEUR });
    expect(bouton("Nouveau")).toBeUndefined();
    expect(bouton("Modifier")).toBeUndefined();
    expect(texte()).toContain("1 élément · Lecture seule");
    await cliquer(bouton("Ouvrir"));
    expect(texte()).toContain("Fiche Chantier électrique — CHA-1");
    expect(bouton("Supprimer")).toBeUndefined();
  });

  it("tells apart an empty module from a search without result", async () => {
    await afficher("module3");
    expect(texte()).toContain(
      "Aucun élément enregistré dans Stocks câbles, gaines, disjoncteurs et matériel électrique.",
    );
    port.tables.stocks_electrique = [{ id: "s", designation: "Câble", statut: "Disponible" }];
    render(null, racine);
    await afficher("module3");
    await act(async () => {
      const filtre = $<HTMLSelectElement>("select[aria-label='Filtrer par statut']");
      filtre.value = "Rupture";
      filtre.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(texte()).toContain("Aucun résultat ne correspond à votre recherche ou à vos filtres.");
    await cliquer(bouton("Effacer les filtres"));
    expect(texte()).toContain("1 élément");
  });
});
