/*
 * Tests the building and checking of account records held as JSON. construireProprietaire and
 * construireCollaborateur take raw form input, the existing accounts and a creation instant. They
 * trim and check that input, then return either a record with a salt and hashes or a French
 * refusal message. verifierSecret from the hashing header confirms that the stored hashes match
 * the typed secrets. verifierDeverrouillage finds an account in a list by identifier and PIN, and
 * vuePublique drops the secret fields. Most tests are tables of one input and one expected
 * message, so each rule is checked alone.
 */
#include "core/securite/comptes.hpp"

#include <gtest/gtest.h>

#include "core/securite/hachage.hpp"

namespace velorin::securite {
namespace {

// A fixed creation instant, so cree_le can be compared exactly instead of depending on the clock.
const std::string kInstant = "2026-12-13T08:00:00.000Z";

// Fields in the order the tests use: full name, identifier, password, PIN, role, WhatsApp phone.
// The padding checks that each text field is trimmed.
NouveauCollaborateur marie() {
  return {" Marie Okemba ", " Marie ", "secret", "654321", "operateur", " +242 06 "};
}

TEST(Proprietaire, CasConserveEtPinHache) {
  // The owner's identifier is trimmed but keeps its case, unlike a collaborator's. An empty full
  // name falls back to the identifier.
  const auto compte = construireProprietaire("  Patron ", "123456", "", kInstant);
  ASSERT_TRUE(compte.ok()) << compte.message();
  const auto& c = compte.valeur();
  EXPECT_EQ(c["identifiant"], "Patron");
  EXPECT_EQ(c["nom_affiche"], "Patron");
  EXPECT_EQ(c["nom_complet"], "Patron");
  EXPECT_EQ(c["role"], "proprietaire");
  EXPECT_EQ(c["actif"], true);
  EXPECT_EQ(c["cree_le"], kInstant);
  // The owner record has a PIN only: no first-access flag and no password hash.
  EXPECT_FALSE(c.contains("premier_acces"));
  EXPECT_FALSE(c.contains("mot_de_passe_hash_hex"));
  // 36 characters is the length of a UUID written with hyphens.
  EXPECT_EQ(c["id"].get<std::string>().size(), 36u);
  EXPECT_TRUE(
      verifierSecret("123456", c["sel_hex"].get<std::string>(), c["pin_hash_hex"].get<std::string>()));
  // A non-empty full name is trimmed and used in place of the identifier.
  EXPECT_EQ(construireProprietaire("Patron", "123456", " Jean Mbemba ", kInstant).valeur()["nom_complet"],
            "Jean Mbemba");
}

TEST(Proprietaire, SaisiesRefusees) {
  struct Cas {
    const char* identifiant;
    const char* pin;
    const char* message;
  };
  // The last PIN is six Arabic-Indic digits, so "digit" here means ASCII 0 to 9 only. The 5- and
  // 7-digit cases show the length must be exactly six.
  for (const Cas& cas : {Cas{"   ", "123456", "L'identifiant Propriétaire est obligatoire."},
                         Cas{"patron", "12345", "Le code PIN doit comporter exactement 6 chiffres."},
                         Cas{"patron", "1234567", "Le code PIN doit comporter exactement 6 chiffres."},
                         Cas{"patron", "12345a", "Le code PIN doit comporter exactement 6 chiffres."},
                         Cas{"patron", "١٢٣٤٥٦", "Le code PIN doit comporter exactement 6 chiffres."}}) {
    const auto compte = construireProprietaire(cas.identifiant, cas.pin, "", kInstant);
    ASSERT_FALSE(compte.ok()) << cas.identifiant << "/" << cas.pin;
    EXPECT_EQ(compte.message(), cas.message);
  }
}

TEST(Collaborateur, CreeEnMinusculesAuPremierAcces) {
  // No existing accounts are passed, so the duplicate check cannot refuse.
  const auto compte = construireCollaborateur(marie(), {}, kInstant);
  ASSERT_TRUE(compte.ok()) << compte.message();
  const auto& c = compte.valeur();
  // The identifier and display name are trimmed and lowercased, while the full name keeps its
  // case.
  EXPECT_EQ(c["identifiant"], "marie");
  EXPECT_EQ(c["nom_affiche"], "marie");
  EXPECT_EQ(c["nom_complet"], "Marie Okemba");
  EXPECT_EQ(c["role"], "operateur");
  EXPECT_EQ(c["premier_acces"], true);
  EXPECT_EQ(c["actif"], true);
  EXPECT_EQ(c["telephone_whatsapp"], "+242 06");
  // One salt serves both hashes, so each secret is verified with the same sel_hex.
  const std::string sel = c["sel_hex"];
  EXPECT_TRUE(verifierSecret("654321", sel, c["pin_hash_hex"].get<std::string>()));
  EXPECT_TRUE(verifierSecret("secret", sel, c["mot_de_passe_hash_hex"].get<std::string>()));
}

TEST(Collaborateur, ControlesEtMessages) {
  // Every missing or too-short field gives this one message.
  const std::string incomplet =
      "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN "
      "initial à "
      "6 chiffres.";
  // The existing accounts are the owner and a revoked reader named "marie", so the duplicate check
  // must count inactive accounts and ignore case.
  const std::vector<nlohmann::json> existants{
      construireProprietaire("Patron", "123456", "", kInstant).valeur(),
      {{"id", "x"}, {"identifiant", "marie"}, {"actif", false}, {"role", "lecteur"}}};
  struct Cas {
    const char* nom;
    void (*modifier)(NouveauCollaborateur&);
    const char* message;  // nullptr: accepted
  };
  for (const Cas& cas : {
           // Each case changes one field of an otherwise valid input. Six blanks are accepted, so
           // the password is not trimmed before its length is checked.
           Cas{"nom vide", [](NouveauCollaborateur& n) { n.nomComplet = "  "; }, incomplet.c_str()},
           Cas{"identifiant vide", [](NouveauCollaborateur& n) { n.identifiant = " "; }, incomplet.c_str()},
           Cas{"mot de passe de 5", [](NouveauCollaborateur& n) { n.motDePasse = "abcde"; },
               incomplet.c_str()},
           Cas{"mot de passe de 6 blancs", [](NouveauCollaborateur& n) { n.motDePasse = "      "; }, nullptr},
           Cas{"mot de passe accentué de 6", [](NouveauCollaborateur& n) { n.motDePasse = "éééééé"; },
               nullptr},
           Cas{"PIN de 5", [](NouveauCollaborateur& n) { n.pin = "12345"; }, incomplet.c_str()},
           Cas{"PIN avec lettre", [](NouveauCollaborateur& n) { n.pin = "12345x"; }, incomplet.c_str()},
           Cas{"rôle propriétaire", [](NouveauCollaborateur& n) { n.role = "proprietaire"; },
               "Choisissez le rôle Gestionnaire, Opérateur ou Lecteur."},
           Cas{"identifiant révoqué existant", [](NouveauCollaborateur& n) { n.identifiant = "Marie"; },
               "Cet identifiant existe déjà sur cet appareil."},
           Cas{"identifiant du propriétaire", [](NouveauCollaborateur& n) { n.identifiant = "PATRON"; },
               "Cet identifiant existe déjà sur cet appareil."},
           Cas{"identifiant libre", [](NouveauCollaborateur& n) { n.identifiant = "Émile"; }, nullptr},
       }) {
    NouveauCollaborateur saisie = marie();
    // The base identifier is reset to "paul" because the fixture's "marie" is already taken in
    // existants.
    saisie.identifiant = "paul";
    cas.modifier(saisie);
    const auto compte = construireCollaborateur(saisie, existants, kInstant);
    if (cas.message) {
      ASSERT_FALSE(compte.ok()) << cas.nom;
      EXPECT_EQ(compte.message(), cas.message) << cas.nom;
    } else {
      EXPECT_TRUE(compte.ok()) << cas.nom << " : " << compte.message();
    }
  }
  // Lowercasing also covers accented capitals: "Émile" becomes "émile".
  EXPECT_EQ(
      construireCollaborateur({"Émile", " Émile ", "secret", "111111", "lecteur", ""}, existants, kInstant)
          .valeur()["identifiant"],
      "émile");
}

// Each case fails a single check, so the expected message shows which check ran. The order is
// blank identifier, PIN format, unknown identifier, revoked account, then wrong PIN.
TEST(Deverrouillage, ControlesDansLeurOrdre) {
  const auto patron = construireProprietaire("Patron", "123456", "", kInstant).valeur();
  auto revoque = construireCollaborateur(marie(), {}, kInstant).valeur();
  // The account is revoked by editing the record directly, the same effect a stored change would
  // have.
  revoque["actif"] = false;
  const std::vector<nlohmann::json> comptes{patron, revoque};
  struct Cas {
    const char* identifiant;
    const char* pin;
    const char* message;
  };
  for (const Cas& cas : {
           Cas{"  ", "123456", "Sélectionnez ou saisissez votre identifiant."},
           Cas{"patron", "12345", "Saisissez votre code PIN personnel à 6 chiffres."},
           Cas{"inconnu", "123456", "Identifiant introuvable sur cet appareil."},
           // Refused before any hashing: the right PIN changes nothing.
           Cas{"marie", "654321", "Ce compte a été révoqué par le Propriétaire."},
           Cas{"patron", "654321", "Code PIN incorrect. Veuillez réessayer."},
       }) {
    const auto resultat = verifierDeverrouillage(comptes, cas.identifiant, cas.pin);
    ASSERT_FALSE(resultat.ok()) << cas.identifiant;
    EXPECT_EQ(resultat.message(), cas.message) << cas.identifiant;
  }
  // The lookup trims and ignores case, so all three forms find the owner stored as "Patron".
  for (const char* saisi : {"patron", " PATRON ", "Patron"}) {
    const auto resultat = verifierDeverrouillage(comptes, saisi, "123456");
    ASSERT_TRUE(resultat.ok()) << saisi << " : " << resultat.message();
    EXPECT_EQ(resultat.valeur()["id"], patron["id"]);
  }
}

TEST(Comptes, VuePubliqueSansSecrets) {
  // The salt and both hashes are removed, and the other fields such as premier_acces stay.
  const auto vue = vuePublique(construireCollaborateur(marie(), {}, kInstant).valeur());
  for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"})
    EXPECT_FALSE(vue.contains(secret));
  EXPECT_EQ(vue["identifiant"], "marie");
  EXPECT_EQ(vue["premier_acces"], true);
}

}  // namespace
}  // namespace velorin::securite
