import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import vRoles from "../../../../tests/vecteurs/roles.json";
import { stockageMemoire } from "../preferences/memoire.test-support";
import { BROUILLON_INITIAL, CLE_BROUILLON, ecrireBrouillon, lireBrouillon } from "./brouillon";
import { comptePreselectionne, retenirDernierCompte } from "./dernier-compte";
import { nettoyerPin, statutPin } from "./pin";
import { vueAAfficher } from "./precedence";
import { libelleRole, permissionsDuRole } from "./roles";
import { INACTIVITE_COLLABORATEUR, INACTIVITE_HOTE, SurveillanceInactivite } from "./verrou-auto";
import { pendantTravailLong } from "../travail-long";

describe("compte proposé à l'écran de verrouillage", () => {
  const compte = (identifiant: string, actif = true) => ({ identifiant, nom_complet: identifiant, actif });
  const equipe = [compte("patron"), compte("ancien", false), compte("rufin")];
  it.each([
    ["le dernier déverrouillé", equipe, "rufin", "rufin"],
    ["le premier actif quand le dernier est désactivé", equipe, "ancien", "patron"],
    ["le premier actif quand aucun n'est retenu", equipe, null, "patron"],
    ["le premier compte quand aucun n'est actif", [compte("ancien", false)], null, "ancien"],
    ["rien sans compte", [], "rufin", ""],
  ] as const)("%s", (_, comptes, dernier, attendu) => {
    const stockage = stockageMemoire();
    if (dernier) retenirDernierCompte(stockage, dernier);
    expect(comptePreselectionne(comptes, stockage)).toBe(attendu);
  });
});

describe("ordre de ce que montre la page", () => {
  const compte = { id: "u", identifiant: "patron", nom_complet: "Patron", role: "proprietaire" as const, actif: true };
  it.each([
    [null, "chargement"],
    [{ initialise: false, compte: null, permissions: null }, "premier-lancement"],
    [{ initialise: true, compte: null, permissions: null }, "verrouillage"],
    [{ initialise: true, compte, permissions: null }, "cadre"],
  ] as const)("%j → %s", (etat, vue) => {
    expect(vueAAfficher(etat)).toBe(vue);
  });
});

describe("brouillon du premier lancement", () => {
  it("restaure clé par clé les seules valeurs du bon type et ne garde jamais le PIN", () => {
    const stockage = stockageMemoire({
      [CLE_BROUILLON]: JSON.stringify({ etape: 2, identifiant: 42, nomOrganisme: "Élec Plus", pin: "123456" }),
    });
    expect(lireBrouillon(stockage)).toEqual({ ...BROUILLON_INITIAL, etape: 2, nomOrganisme: "Élec Plus" });
    ecrireBrouillon(stockage, { ...BROUILLON_INITIAL, pin: "654321" } as typeof BROUILLON_INITIAL);
    expect(stockage.donnees.get(CLE_BROUILLON)).not.toContain("654321");
  });

  it("donne les défauts sur un brouillon illisible ou un stockage en panne", () => {
    expect(lireBrouillon(stockageMemoire({ [CLE_BROUILLON]: "[1,2" }))).toEqual(BROUILLON_INITIAL);
    expect(lireBrouillon(stockageMemoire({ [CLE_BROUILLON]: "[1,2]" }))).toEqual(BROUILLON_INITIAL);
    expect(lireBrouillon(stockageMemoire({}, true))).toEqual(BROUILLON_INITIAL);
  });
});

describe("PIN et rôles", () => {
  it("ne garde que six chiffres", () => {
    expect(nettoyerPin("12a3 4-5678")).toBe("123456");
  });
  it.each([
    [0, false, "Saisissez vos 6 chiffres"],
    [5, false, "5 / 6 chiffres saisis"],
    [6, false, "PIN complet — prêt à déverrouiller"],
    [6, true, "Vérification sécurisée…"],
  ])("statut pour %i chiffres (vérification %s)", (n, v, texte) => {
    expect(statutPin(n, v)).toBe(texte);
  });
  it("lit un rôle inconnu comme Lecteur", () => {
    expect([
      libelleRole("gestionnaire"),
      libelleRole("admin"),
      libelleRole(undefined),
      libelleRole("toString"),
    ]).toEqual(["Gestionnaire", "Lecteur", "Lecteur", "Lecteur"]);
  });
  // The core runs the same vectors: the label shown here is the one its messages use.
  it.each(vRoles.roles.map((c) => [c.role, c.libelle] as const))("libellé du rôle « %s »", (role, libelle) => {
    expect(libelleRole(role)).toBe(libelle);
  });
  it.each(vRoles.roles.map((c) => [c.role, c.permissions] as const))(
    "permissions du rôle « %s »",
    (role, permissions) => {
      expect(permissionsDuRole(role)).toEqual(permissions);
    },
  );
});

describe.each([
  ["de l'hôte", INACTIVITE_HOTE],
  ["d'un collaborateur", INACTIVITE_COLLABORATEUR],
])("verrouillage automatique %s", (_, regle) => {
  beforeEach(() => vi.useFakeTimers({ now: 0 }));
  afterEach(() => vi.useRealTimers());

  function surveiller() {
    const raisons: string[] = [];
    const s = new SurveillanceInactivite(
      () => Date.now(),
      (r) => raisons.push(r),
      regle,
    );
    s.demarrer();
    return { s, raisons };
  }

  it("verrouille au premier contrôle après la limite sans activité, et une activité repousse l'échéance", () => {
    const { s, raisons } = surveiller();
    vi.advanceTimersByTime(regle.limite - 60_000);
    s.activite();
    vi.advanceTimersByTime(regle.limite - 1_000);
    expect(raisons).toEqual([]);
    vi.advanceTimersByTime(15_000);
    expect(raisons).toEqual([regle.inactivite]);
    vi.advanceTimersByTime(60 * 60_000);
    expect(raisons).toHaveLength(1);
  });

  it("un travail en cours (un import) tient le verrou à l'écart ; le compte repart de sa fin", async () => {
    const { raisons } = surveiller();
    let finir = () => {};
    const travail = pendantTravailLong(() => new Promise<void>((ok) => (finir = ok)));
    vi.advanceTimersByTime(3 * regle.limite);
    expect(raisons).toEqual([]);
    finir();
    await travail;
    vi.advanceTimersByTime(regle.limite - 15_000);
    expect(raisons).toEqual([]);
    vi.advanceTimersByTime(30_000);
    expect(raisons).toEqual([regle.inactivite]);
  });

  it("verrouille au retour d'un arrière-plan de la limite, pas d'une seconde de moins", () => {
    const { s, raisons } = surveiller();
    s.masque();
    vi.setSystemTime(regle.limite - 1_000);
    s.visible();
    expect(raisons).toEqual([]);
    s.activite();
    s.masque();
    vi.setSystemTime(Date.now() + regle.limite);
    s.visible();
    expect(raisons).toEqual([regle.arrierePlan]);
  });
});
