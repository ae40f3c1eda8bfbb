// Runs the shared vectors of tests/vecteurs: the core's suite runs the same files, so the field
// rules of the screens and of the core cannot drift apart.
import { describe, expect, it } from "vitest";
import vDates from "../../../tests/vecteurs/dates.json";
import vFormules from "../../../tests/vecteurs/formules.json";
import vIndicateurs from "../../../tests/vecteurs/indicateurs.json";
import vMontants from "../../../tests/vecteurs/montants.json";
import vSaisie from "../../../tests/vecteurs/saisie_numerique.json";
import vValidation from "../../../tests/vecteurs/validation.json";
import vInitiales from "../../../tests/vecteurs/valeurs_initiales.json";
import { MODULES, moduleParId, type Expression, type ModuleDefinition } from "../catalogue/catalogue";
import { masquerDate, segmentDate, validerDate, verifierDateEnSaisie, verifierDateQuittee } from "./dates";
import { appliquerCalcules, evaluerExpression, evaluerIndicateurs, type Valeurs } from "./formules";
import { afficherSaisieNumerique, estChampMontant, formaterMontant, lireSaisieNumerique } from "./nombres";
import { valeursInitiales, type InstantLocal } from "./nouvelle_fiche";
import { estChampTelephone, placeholderChamp } from "./saisie";
import { validerFiche, type ErreurChamp } from "./validation";

interface CasModule {
  nom: string;
  module: string;
}

function module(cas: CasModule): ModuleDefinition {
  const m = moduleParId(cas.module);
  if (!m) throw new Error("module inconnu " + cas.module);
  return m;
}

// JSON imports get a type inferred from the data; the cases are read through the shape they share.
const lesCas = <T>(vecteurs: { cas: unknown[] }): T[] => vecteurs.cas as T[];
const nomme = <T extends CasModule>(liste: T[]) => liste.map((c) => [c.nom, c] as const);

describe("champs calculés", () => {
  const cas = lesCas<CasModule & { valeurs: Valeurs; attendu: Valeurs }>(vFormules);
  it.each(nomme(cas))("%s", (_, c) => {
    const resultat = appliquerCalcules(module(c), c.valeurs);
    expect(resultat).toEqual({ ...c.valeurs, ...c.attendu });
    expect(resultat).not.toBe(c.valeurs);
  });
});

describe("formules seules", () => {
  const cas = vFormules.expressions as { nom: string; expression: Expression; valeurs: Valeurs; attendu: number }[];
  it.each(cas.map((c) => [c.nom, c] as const))("%s", (_, c) => {
    expect(evaluerExpression(c.expression, c.valeurs)).toBe(c.attendu);
  });
});

describe("indicateurs", () => {
  const cas = lesCas<CasModule & { fiches: Valeurs[]; attendu: number[] }>(vIndicateurs);
  it.each(nomme(cas))("%s", (_, c) => {
    expect(evaluerIndicateurs(module(c), c.fiches)).toEqual(c.attendu);
  });
});

describe("montants et saisies numériques", () => {
  it("formate les montants", () => {
    for (const c of vMontants.format as { valeur: unknown; devise?: string; attendu: string }[]) {
      expect(formaterMontant(c.valeur, c.devise), JSON.stringify(c)).toBe(c.attendu);
    }
  });
  it("affiche une saisie sans le focus", () => {
    for (const c of vMontants.affichageSaisie as { valeur: unknown; attendu: string }[]) {
      expect(afficherSaisieNumerique(c.valeur), JSON.stringify(c)).toBe(c.attendu);
    }
  });
  it("reconnaît les champs au format montant", () => {
    const attendus = vMontants.champsMontant as Record<string, string[]>;
    for (const m of MODULES) {
      expect(m.champs.filter(estChampMontant).map((c) => c.cle)).toEqual(attendus[m.id]);
    }
  });
  it.each(vSaisie.cas.map((c) => [c.saisie, c.attendu] as const))("lit la saisie %j", (saisie, attendu) => {
    expect(Object.is(lireSaisieNumerique(saisie), attendu)).toBe(true);
  });
});

describe("dates", () => {
  it("valide une date complète", () => {
    for (const c of vDates.validation as { texte: string; message: string | null; iso?: string }[]) {
      const attendu = c.message === null ? { ok: true, iso: c.iso } : { ok: false, message: c.message };
      expect(validerDate(c.texte), c.texte).toEqual(attendu);
    }
  });
  it("applique le masque de frappe", () => {
    for (const c of vDates.masque) expect(masquerDate(c.saisie), c.saisie).toBe(c.attendu);
  });
  it("contrôle pendant la saisie et à la sortie du champ", () => {
    for (const c of vDates.enSaisie) {
      expect(verifierDateEnSaisie(c.saisie, c.obligatoire), c.saisie).toBe(c.message);
    }
    for (const c of vDates.quittee) {
      expect(verifierDateQuittee(c.saisie, c.obligatoire), c.saisie).toBe(c.message);
    }
  });
  it("sélectionne jour, mois ou année sous le curseur", () => {
    expect([0, 2, 3, 5, 6, 10].map(segmentDate)).toEqual([
      [0, 2],
      [0, 2],
      [3, 5],
      [3, 5],
      [6, 10],
      [6, 10],
    ]);
  });
});

describe("nouvelle fiche", () => {
  const cas = lesCas<CasModule & { instant: InstantLocal; attendu: Record<string, string> }>(vInitiales);
  it.each(nomme(cas))("%s", (_, c) => {
    const valeurs = valeursInitiales(module(c), c.instant);
    expect(valeurs).toEqual(c.attendu);
    expect(Object.keys(valeurs)).toEqual(module(c).champs.map((ch) => ch.cle));
  });
});

describe("validation avant enregistrement", () => {
  const cas = lesCas<CasModule & { valeurs: Valeurs; attendu: ErreurChamp[] }>(vValidation);
  it.each(nomme(cas))("%s", (_, c) => {
    expect(validerFiche(module(c), c.valeurs)).toEqual(c.attendu);
  });
});

describe("aides de saisie", () => {
  it("donne le clavier téléphone et les exemples attendus", () => {
    const contacts = moduleParId("module4")!;
    expect(contacts.champs.filter(estChampTelephone).map((c) => c.cle)).toEqual(["telephone"]);
    const chantiers = moduleParId("module1")!;
    const par = (cle: string) => placeholderChamp(chantiers.champs.find((c) => c.cle === cle)!);
    expect([par("quantite"), par("prix_unitaire"), par("date_debut"), par("nom_client")]).toEqual([
      "Ex. 1",
      "Ex. 25 000",
      "JJ/MM/AAAA",
      undefined,
    ]);
  });
});
