import { test, expect, type Velorin } from "./support/velorin";

// The host bridge over a real store: first launch, the session, stamped writes, examples, the
// journal and the role rights, as the page drives them.

const PROPRIETAIRE = {
  identifiant: "Patron",
  pin: "123456",
  paysCode: "CG",
  nomOrganisme: "Élec Pro",
  villeSignature: "Pointe-Noire",
  signataireNom: "Jean Mbemba",
  signataireFonction: "Le Directeur",
};

const VERROUILLEE = "Session verrouillée : déverrouillez l'application avec votre code PIN.";

type Fiche = Record<string, unknown> & { id: string; version_enregistrement: number; cree_le: string };

async function ok<T>(velorin: Velorin, nom: string, args: Record<string, unknown> = {}): Promise<T> {
  const reponse = await velorin.commande(nom, args);
  expect(reponse, `${nom} : ${reponse.erreur}`).toMatchObject({ statut: 200, ok: true });
  return reponse.resultat as T;
}

async function refus(velorin: Velorin, nom: string, args: Record<string, unknown> = {}): Promise<string> {
  const reponse = await velorin.commande(nom, args);
  // A refusal is an answer (200), so the page's console stays clean.
  expect(reponse.statut, nom).toBe(200);
  expect(reponse.ok).toBe(false);
  return reponse.erreur ?? "";
}

async function nombreEntrees(velorin: Velorin): Promise<number> {
  return (await ok<{ total: number }>(velorin, "verifier_journal")).total;
}

test("premier lancement, verrouillage, PIN et écritures estampillées idempotentes", async ({ velorin }) => {
  expect(await ok(velorin, "etat_application")).toEqual({ initialise: false, compte: null, permissions: null });
  expect(await refus(velorin, "lire_table", { table: "chantiers_devis" })).toBe(
    "Appareil non initialisé : créez d'abord le compte Propriétaire.",
  );

  const etat = await ok<{ initialise: boolean; compte: Record<string, unknown>; permissions: object }>(
    velorin,
    "initialiser_appareil",
    PROPRIETAIRE,
  );
  expect(etat.initialise).toBe(true);
  expect(etat.compte).toMatchObject({ identifiant: "Patron", role: "proprietaire", nom_complet: "Jean Mbemba" });
  expect(etat.permissions).toEqual({
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  });
  expect(await refus(velorin, "initialiser_appareil", PROPRIETAIRE)).toBe("Cet appareil est déjà initialisé.");

  await ok(velorin, "verrouiller");
  // Locked: only the lock screen's commands answer.
  const parCommande: [string, Record<string, unknown>][] = [
    ["version_application", {}],
    // Arguments that would be refused anyway: nothing is written or opened if the lock lets them through.
    ["enregistrer_fichier_local", { nomFichier: "x.pdf", contenuBase64: "a!b" }],
    ["ouvrir_url_externe", { url: "http://exemple.fr/" }],
    ["lire_table", { table: "chantiers_devis" }],
    ["lire_fiche", { table: "chantiers_devis", id: "x" }],
    ["enregistrer_fiche", { table: "chantiers_devis", valeurs: {}, formation: false }],
    ["supprimer_fiches", { table: "chantiers_devis", ids: ["x"] }],
    ["compter_fiches", {}],
    ["generer_exemples", {}],
    ["effacer_exemples", {}],
    ["lire_journal", {}],
    ["verifier_journal", {}],
    ["lire_comptes", {}],
    ["creer_collaborateur", { nom_complet: "X", identifiant: "x", mot_de_passe: "secret", pin: "111111" }],
    ["changer_compte_actif", { id: "x", actif: false }],
    ["creer_invitation", { compte_id: "x" }],
    ["lire_invitations", {}],
    ["valider_invitation", { code: "000000" }],
    ["code_qr", { texte: "x" }],
    ["exporter_paquet_sync", {}],
    ["importer_paquet_sync", { contenu: "{}" }],
    ["resoudre_conflit", { table: "caisse_elec", local: { id: "x" }, distant: { id: "x" }, choix: "local" }],
    ["lire_parametres", {}],
    ["enregistrer_parametres", { structure: {} }],
  ];
  for (const [nom, args] of parCommande) expect(await refus(velorin, nom, args), nom).toBe(VERROUILLEE);
  expect(await ok(velorin, "comptes_verrouillage")).toEqual([
    { identifiant: "Patron", nom_complet: "Jean Mbemba", actif: true },
  ]);
  expect(await refus(velorin, "deverrouiller", { identifiant: "patron", pin: "654321" })).toBe(
    "Code PIN incorrect. Veuillez réessayer.",
  );
  expect(await refus(velorin, "lire_table", { table: "chantiers_devis" })).toBe(VERROUILLEE);
  await ok(velorin, "deverrouiller", { identifiant: "patron", pin: "123456" });

  const premiere = await ok<Fiche>(velorin, "enregistrer_fiche", {
    table: "chantiers_devis",
    valeurs: { nom_client: "Mme Nkounkou", version_enregistrement: 41, cree_le: "2000-01-01T00:00:00.000Z" },
    formation: false,
  });
  expect(premiere.version_enregistrement).toBe(1);
  expect(premiere.cree_le).toBe(premiere.modifie_le);

  const seconde = await ok<Fiche>(velorin, "enregistrer_fiche", {
    table: "chantiers_devis",
    valeurs: { id: premiere.id, nom_client: "Mme Nkounkou-Malonga" },
    formation: false,
  });
  expect(seconde.version_enregistrement).toBe(2);
  expect(seconde.cree_le).toBe(premiere.cree_le);

  // The same operation sent again (a retried request) changes neither the record nor the journal;
  // its id on other content is refused.
  const entrees = await nombreEntrees(velorin);
  const rejouee = await ok<Fiche>(velorin, "enregistrer_fiche", {
    table: "chantiers_devis",
    valeurs: { id: premiere.id, op_uuid: seconde.op_uuid, nom_client: "Mme Nkounkou-Malonga" },
    formation: false,
  });
  expect(rejouee).toEqual(seconde);
  expect(
    await refus(velorin, "enregistrer_fiche", {
      table: "chantiers_devis",
      valeurs: { id: premiere.id, op_uuid: seconde.op_uuid, nom_client: "Autre" },
      formation: false,
    }),
  ).toBe("Enregistrement refusé : cet identifiant d'opération a déjà servi pour un autre contenu.");
  expect(await ok(velorin, "lire_fiche", { table: "chantiers_devis", id: premiere.id })).toEqual(seconde);
  expect(await nombreEntrees(velorin)).toBe(entrees);

  const journal = await ok<{ utilisateur: string; action: string }[]>(velorin, "lire_journal");
  expect(journal.slice(0, 2).map((e) => [e.utilisateur, e.action])).toEqual([
    ["Patron", "MODIFICATION"],
    ["Patron", "CREATION"],
  ]);
  expect(journal.at(-1)).toMatchObject({ action: "INITIALISATION", cible: "appareil_maitre", details: "Élec Pro" });
  expect(await ok(velorin, "verifier_journal")).toEqual({ intact: true, total: 3 });
});

test("exemples générés deux fois, journal intact, nouveau démarrage verrouillé", async ({ velorin }) => {
  await ok(velorin, "initialiser_appareil", PROPRIETAIRE);
  expect(await ok(velorin, "generer_exemples")).toBe(15);
  expect(await ok(velorin, "generer_exemples")).toBe(0);
  const journal = await ok<{ action: string; details: string }[]>(velorin, "lire_journal");
  expect(journal.filter((e) => e.action === "GENERATION_EXEMPLES").map((e) => e.details)).toEqual(["nb=0", "nb=15"]);
  expect(await ok(velorin, "verifier_journal")).toEqual({ intact: true, total: 3 });
  expect(await ok(velorin, "compter_fiches")).toEqual({ module1: 3, module2: 3, module3: 3, module4: 3, module5: 3 });

  // A reload of the page is only a new request: still unlocked. A new process asks for the PIN.
  expect(await ok(velorin, "etat_application")).toMatchObject({ compte: { identifiant: "Patron" } });
  await velorin.redemarrer();
  expect(await ok(velorin, "etat_application")).toEqual({ initialise: true, compte: null, permissions: null });
  expect(await refus(velorin, "compter_fiches")).toBe(VERROUILLEE);
  expect(await refus(velorin, "effacer_exemples")).toBe(VERROUILLEE);
  await ok(velorin, "deverrouiller", { identifiant: "PATRON", pin: "123456" });
  expect(await ok(velorin, "effacer_exemples")).toBe(15);
  expect(await ok(velorin, "verifier_journal")).toEqual({ intact: true, total: 4 });
});

test("chaque rôle déverrouillé sur l'hôte agit dans ses droits", async ({ velorin }) => {
  await ok(velorin, "initialiser_appareil", PROPRIETAIRE);
  for (const [identifiant, role, pin] of [
    ["Gerant", "gestionnaire", "111111"],
    ["saisie", "operateur", "222222"],
    ["lecture", "lecteur", "333333"],
  ]) {
    const compte = await ok<Record<string, unknown>>(velorin, "creer_collaborateur", {
      nom_complet: `Nom ${identifiant}`,
      identifiant,
      mot_de_passe: "secret",
      pin,
      role,
      telephone_whatsapp: "+242 06 000 00 00",
    });
    expect(compte).toMatchObject({ identifiant: identifiant.toLowerCase(), role, premier_acces: true, actif: true });
  }
  const fiche = await ok<Fiche>(velorin, "enregistrer_fiche", {
    table: "caisse_elec",
    valeurs: { libelle_operation: "Achat câble" },
    formation: false,
  });
  const entrees = await nombreEntrees(velorin);

  await ok(velorin, "deverrouiller", { identifiant: "lecture", pin: "333333" });
  expect(await ok<Fiche[]>(velorin, "lire_table", { table: "caisse_elec" })).toHaveLength(1);
  expect(await refus(velorin, "enregistrer_fiche", { table: "caisse_elec", valeurs: {}, formation: false })).toBe(
    "Rôle Lecteur : enregistrement refusé (lecture seule).",
  );
  expect(await refus(velorin, "generer_exemples")).toBe("Rôle Lecteur : enregistrement refusé (lecture seule).");

  await ok(velorin, "deverrouiller", { identifiant: "saisie", pin: "222222" });
  await ok(velorin, "enregistrer_fiche", { table: "caisse_elec", valeurs: { id: fiche.id }, formation: false });
  expect(await refus(velorin, "supprimer_fiches", { table: "caisse_elec", ids: [fiche.id] })).toBe(
    "Votre rôle ne permet pas la suppression d'enregistrements.",
  );
  expect(await refus(velorin, "lire_journal")).toBe("Votre rôle ne permet pas de consulter le journal d'audit.");

  await ok(velorin, "deverrouiller", { identifiant: "gerant", pin: "111111" });
  const journal = await ok<{ utilisateur: string; action: string }[]>(velorin, "lire_journal");
  expect(journal[0]).toMatchObject({ utilisateur: "saisie", action: "MODIFICATION" });
  expect(await nombreEntrees(velorin)).toBe(entrees + 1);
  expect(
    await refus(velorin, "creer_collaborateur", {
      nom_complet: "X",
      identifiant: "x",
      mot_de_passe: "secret",
      pin: "444444",
      role: "lecteur",
      telephone_whatsapp: "",
    }),
  ).toBe("Votre rôle ne permet pas de gérer l'équipe.");
  expect(await refus(velorin, "enregistrer_parametres", { structure: { nomOrganisme: "X" } })).toBe(
    "Votre rôle ne permet pas de modifier les paramètres.",
  );
  expect(await refus(velorin, "effacer_exemples")).toBe("Votre rôle ne permet pas de modifier les paramètres.");
  expect(await ok(velorin, "supprimer_fiches", { table: "caisse_elec", ids: [fiche.id] })).toBe(1);
});

test("révocation, comptes sans secrets et paramètres", async ({ velorin }) => {
  await ok(velorin, "initialiser_appareil", PROPRIETAIRE);
  const marie = await ok<{ id: string }>(velorin, "creer_collaborateur", {
    nom_complet: "Marie Okemba",
    identifiant: "Marie",
    mot_de_passe: "secret",
    pin: "654321",
    role: "operateur",
    telephone_whatsapp: "",
  });
  expect(
    await refus(velorin, "creer_collaborateur", {
      nom_complet: "Autre",
      identifiant: "MARIE",
      mot_de_passe: "secret",
      pin: "654321",
      role: "lecteur",
      telephone_whatsapp: "",
    }),
  ).toBe("Cet identifiant existe déjà sur cet appareil.");
  expect(await ok(velorin, "changer_compte_actif", { id: marie.id, actif: false })).toMatchObject({ actif: false });
  expect(await refus(velorin, "deverrouiller", { identifiant: "marie", pin: "654321" })).toBe(
    "Ce compte a été révoqué par le Propriétaire.",
  );
  await ok(velorin, "deverrouiller", { identifiant: "patron", pin: "123456" });
  expect(await ok(velorin, "changer_compte_actif", { id: marie.id, actif: true })).toMatchObject({ actif: true });

  const structure = await ok<Record<string, unknown>>(velorin, "enregistrer_parametres", {
    structure: { nomOrganisme: "Élec Pro 2", paysCode: "CD", devise: "CDF" },
  });
  expect(structure).toMatchObject({ nomOrganisme: "Élec Pro 2", devise: "CDF", villeSignature: "Brazzaville" });
  expect(await ok(velorin, "lire_parametres")).toEqual(structure);

  // Nothing the page can read carries a salt or a hash.
  for (const nom of ["etat_application", "lire_comptes", "comptes_verrouillage"]) {
    const texte = JSON.stringify(await ok(velorin, nom));
    expect(texte, nom).not.toMatch(/sel_hex|hash_hex/);
  }
  const actions = (await ok<{ action: string }[]>(velorin, "lire_journal")).map((e) => e.action);
  expect(actions.slice(0, 4)).toEqual([
    "MAJ_PARAMETRES",
    "REACTIVATION_COLLAB",
    "REVOCATION_COLLAB",
    "AJOUT_COLLABORATEUR",
  ]);
});

test("un texte portant U+0000 est refusé à chaque écriture et le journal reste intact", async ({ velorin }) => {
  await ok(velorin, "initialiser_appareil", PROPRIETAIRE);
  const nul = "x\u0000y";
  const cas: [string, Record<string, unknown>][] = [
    ["enregistrer_fiche", { table: "chantiers_devis", valeurs: { id: nul } }],
    ["enregistrer_fiche", { table: "chantiers_devis", valeurs: { nom_client: nul } }],
    ["supprimer_fiches", { table: "chantiers_devis", ids: [nul] }],
    [
      "creer_collaborateur",
      { nom_complet: nul, identifiant: "awa", mot_de_passe: "secret", pin: "654321", telephone_whatsapp: "" },
    ],
    ["enregistrer_parametres", { structure: { nomOrganisme: nul } }],
  ];
  const total = await nombreEntrees(velorin);
  for (const [nom, args] of cas)
    expect(await refus(velorin, nom, args), nom).toBe(
      "Texte refusé : le caractère nul (U+0000) n'est admis dans aucun champ.",
    );
  expect(await ok(velorin, "verifier_journal")).toEqual({ intact: true, total });
  expect(await ok(velorin, "lire_comptes")).toHaveLength(1);
});

test("arguments manquants, JSON malformé et tables inconnues refusés sans arrêt", async ({ velorin }) => {
  await ok(velorin, "initialiser_appareil", PROPRIETAIRE);
  const cas: [string, unknown, string][] = [
    ["lire_table", {}, "Argument manquant ou invalide : table."],
    ["lire_table", { table: 3 }, "Argument manquant ou invalide : table."],
    ["enregistrer_fiche", { table: "chantiers_devis" }, "Argument manquant ou invalide : valeurs."],
    ["enregistrer_fiche", { table: "chantiers_devis", valeurs: [] }, "Argument manquant ou invalide : valeurs."],
    ["supprimer_fiches", { table: "caisse_elec", ids: [1] }, "Argument manquant ou invalide : ids."],
    ["changer_compte_actif", {}, "Argument manquant ou invalide : id."],
    ["changer_compte_actif", { id: "x" }, "Argument manquant ou invalide : actif."],
    ["enregistrer_parametres", { structure: "x" }, "Argument manquant ou invalide : structure."],
    ["deverrouiller", { identifiant: "patron" }, "Saisissez votre code PIN personnel à 6 chiffres."],
  ];
  for (const [nom, args, message] of cas) {
    expect(await refus(velorin, nom, args as Record<string, unknown>), nom).toBe(message);
  }
  expect(await refus(velorin, "lire_table", { table: "comptes" })).toMatch(/^La table « comptes »/);
  expect(await refus(velorin, "enregistrer_fiche", { table: "journal", valeurs: {} })).toMatch(/^La table/);

  const brut = await fetch(`${velorin.base}/api/hote/enregistrer_fiche`, {
    method: "POST",
    headers: { Authorization: `Bearer ${velorin.jeton}`, "Content-Type": "application/json" },
    body: '{"table": "chantiers_devis", "valeurs": {',
  });
  expect(brut.status).toBe(400);
  expect((await brut.json()).erreur).toMatch(/illisible/);
  const profond = await fetch(`${velorin.base}/api/hote/etat_application`, {
    method: "POST",
    headers: { Authorization: `Bearer ${velorin.jeton}` },
    body: '{"x":' + "[".repeat(100_000) + "]".repeat(100_000) + "}",
  });
  expect(profond.status).toBe(400);
  expect((await profond.json()).erreur).toBe("Requête illisible : les arguments dépassent 64 niveaux d'imbrication.");
  expect(await ok(velorin, "verifier_journal")).toEqual({ intact: true, total: 1 });
});
