import { describe, expect, it } from "vitest";
import { identification, refusApresSel, refusAvantSel, secretsAHacher, type SaisieConnexion } from "./connexion";

const saisie: SaisieConnexion = {
  identifiant: "  Marie ",
  pin: "111111",
  motDePasse: "initial1",
  nouveauMdp: "perso22",
  confirmationMdp: "perso22",
  nouveauPin: "222222",
  confirmationPin: "222222",
};
const premier = { sel: "aa", aMotDePasse: true, premierAcces: true };
const habituel = { sel: "aa", aMotDePasse: true, premierAcces: false };

describe("connexion d'un collaborateur", () => {
  it.each([
    ["identifiant vide", { identifiant: "  " }, "Saisissez votre identifiant collaborateur."],
    ["PIN de 5 chiffres", { pin: "11111" }, "Saisissez votre code PIN à 6 chiffres."],
    ["complet", {}, null],
  ])("avant le sel : %s", (_, change, attendu) => {
    expect(refusAvantSel({ ...saisie, ...change })).toBe(attendu);
  });

  it.each([
    ["mot de passe vide", habituel, { motDePasse: "" }, "Saisissez votre mot de passe."],
    ["compte sans mot de passe", { ...habituel, aMotDePasse: false }, { motDePasse: "" }, null],
    [
      "nouveau mot de passe court",
      premier,
      { nouveauMdp: "court", confirmationMdp: "court" },
      "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.",
    ],
    [
      "confirmation du mot de passe",
      premier,
      { confirmationMdp: "autre22" },
      "La confirmation du nouveau mot de passe ne correspond pas.",
    ],
    [
      "même mot de passe",
      premier,
      { nouveauMdp: "initial1", confirmationMdp: "initial1" },
      "Choisissez un mot de passe différent du mot de passe initial.",
    ],
    [
      "nouveau PIN incomplet",
      premier,
      { nouveauPin: "22222" },
      "Votre nouveau PIN personnel doit comporter exactement 6 chiffres.",
    ],
    [
      "confirmation du PIN",
      premier,
      { confirmationPin: "333333" },
      "La confirmation du nouveau PIN ne correspond pas.",
    ],
    [
      "même PIN",
      premier,
      { nouveauPin: "111111", confirmationPin: "111111" },
      "Choisissez un PIN personnel différent du PIN initial.",
    ],
    ["premier accès complet", premier, {}, null],
  ])("après le sel : %s", (_, compte, change, attendu) => {
    expect(refusApresSel({ ...saisie, ...change }, compte)).toBe(attendu);
  });

  it("n'envoie que des empreintes, les nouvelles sur le nouveau sel", () => {
    const secrets = secretsAHacher(saisie, premier, "bb");
    expect(secrets).toEqual([
      { secret: "111111", sel: "aa" },
      { secret: "initial1", sel: "aa" },
      { secret: "222222", sel: "bb" },
      { secret: "perso22", sel: "bb" },
    ]);
    expect(identification(saisie, premier, "004217", "bb", ["h-pin", "h-mdp", "h-npin", "h-nmdp"])).toEqual({
      identifiant: "marie",
      pin_hash_hex: "h-pin",
      mot_de_passe_hash_hex: "h-mdp",
      code_invite: "004217",
      nouveau_sel_hex: "bb",
      nouveau_pin_hash_hex: "h-npin",
      nouveau_mdp_hash_hex: "h-nmdp",
    });
  });

  it("laisse vides le mot de passe et les nouveautés quand le compte n'en a pas", () => {
    const compte = { sel: "aa", aMotDePasse: false, premierAcces: false };
    expect(secretsAHacher(saisie, compte, "bb")).toEqual([{ secret: "111111", sel: "aa" }]);
    expect(identification(saisie, compte, "", "bb", ["h-pin"])).toMatchObject({
      mot_de_passe_hash_hex: "",
      nouveau_sel_hex: "",
      nouveau_pin_hash_hex: "",
      nouveau_mdp_hash_hex: "",
    });
  });
});
