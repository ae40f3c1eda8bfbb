/*
 * Tests team invitations: six-digit codes, valid for fifteen minutes, that let a collaborator
 * join. Free functions build the code, the link and the record, and decide a refusal from the
 * current time in milliseconds. The Invitations class wraps the store and clock to create, list
 * and validate by hand, and journals each consumed code. The fixture seeds three accounts and
 * reads an adjustable clock, so expiry is tested by moving the clock forward.
 */
#include "core/securite/invitations.hpp"

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::securite {
namespace {

using tests::MagasinTest;

// A fixed millisecond timestamp. nouvelleInvitation is expected to render it, and the expiry
// 900000 ms later, as UTC ISO strings.
constexpr std::int64_t kMaintenant = 1796890912123;
const char* const kExpiree =
    "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";

// Builds only the fields refusInvitation reads. The expiry defaults to now plus the invitation
// duration.
nlohmann::json invitation(const char* statut, std::int64_t expireLeMs = kMaintenant + kDureeInvitationMs) {
  return {{"code", "001234"}, {"statut", statut}, {"expire_le_ms", expireLeMs}};
}

TEST(Invitation, CodeDeSixChiffresEtLien) {
  EXPECT_EQ(codeInvitation(1234), "001234");
  // 4294967295 gives "967295", and 1234 gives "001234". The code is the number's last six digits,
  // zero-padded.
  EXPECT_EQ(codeInvitation(4'294'967'295u), "967295");
  EXPECT_EQ(codeInvitation(0), "000000");
  // Trailing slashes on the base address are dropped before the path is added.
  EXPECT_EQ(lienInvitation("http://192.168.1.20:47820//", "004217"),
            "http://192.168.1.20:47820/rejoindre-equipe?invite=004217");
}

TEST(Invitation, NouvelleValableQuinzeMinutes) {
  // sel_hex is set on the account, yet the expected invitation lacks it, so only the listed fields
  // are copied.
  const nlohmann::json compte = {{"id", "c1"},
                                 {"identifiant", "marie"},
                                 {"nom_complet", "Marie O."},
                                 {"telephone_whatsapp", "+242 06"},
                                 {"sel_hex", "ab"}};
  // The code is passed in so the result is deterministic. expire_le_ms is now plus 900000, which
  // is fifteen minutes.
  const nlohmann::json i = nouvelleInvitation(compte, "http://h:1/", kMaintenant, "000042");
  EXPECT_EQ(i, nlohmann::json({{"code", "000042"},
                               {"collaborateur_id", "c1"},
                               {"identifiant", "marie"},
                               {"nom_complet", "Marie O."},
                               {"telephone_whatsapp", "+242 06"},
                               {"lien_local", "http://h:1/rejoindre-equipe?invite=000042"},
                               {"cree_le", "2026-12-10T08:21:52.123Z"},
                               {"expire_le", "2026-12-10T08:36:52.123Z"},
                               {"expire_le_ms", kMaintenant + 900'000},
                               {"statut", "active"}}));
}

TEST(Invitation, RegleDeValidationDansSonOrdre) {
  struct Cas {
    nlohmann::json invitation;
    const char* saisi;
    std::int64_t maintenant;
    std::optional<std::string> refus;
  };
  const std::int64_t expire = kMaintenant + kDureeInvitationMs;
  // Status is checked first. "consommee" is refused even with a wrong code and a past expiry, and
  // "annulee" is refused before anything else. At exactly the expiry the code still passes; one
  // millisecond later it is expired. Input is trimmed, "reservee" is accepted, and an "expiree"
  // status gives the same message as time running out.
  const std::vector<Cas> cas = {
      {invitation("active"), "001234", kMaintenant, std::nullopt},
      {invitation("reservee"), " 001234 ", expire, std::nullopt},  // still valid at the very millisecond
      {invitation("active"), "001234", expire + 1, kExpiree},
      {invitation("active"), "001235", kMaintenant, "Code d'invitation incorrect."},
      {invitation("consommee", 0), "999999", expire + 1, "Cette invitation a déjà été utilisée."},
      {invitation("annulee", 0), "001234", kMaintenant, "Cette invitation a été annulée."},
      {invitation("expiree"), "001234", expire + 1, kExpiree},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(refusInvitation(c.invitation, c.saisi, c.maintenant), c.refus) << c.invitation.dump();
}

// The seeded accounts are owner "p", active operator "c1" and revoked reader "c2".
class InvitationsTest : public MagasinTest {
 protected:
  void SetUp() override {
    MagasinTest::SetUp();
    for (const nlohmann::json& compte :
         {nlohmann::json{{"id", "p"}, {"identifiant", "patron"}, {"role", "proprietaire"}, {"actif", true}},
          nlohmann::json{{"id", "c1"},
                         {"identifiant", "marie"},
                         {"nom_complet", "Marie O."},
                         {"role", "operateur"},
                         {"actif", true}},
          nlohmann::json{{"id", "c2"}, {"identifiant", "paul"}, {"role", "lecteur"}, {"actif", false}}})
      ASSERT_TRUE(magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok());
  }

  // Creates for c1 with a base that has no trailing slash. On failure it returns empty JSON, so
  // the caller's own checks fail rather than crash.
  nlohmann::json creer(const std::string& compteId = "c1") {
    auto creee = invitations().creer(compteId, "http://192.168.1.20:47820");
    EXPECT_TRUE(creee.ok()) << creee.message();
    return creee.ok() ? creee.valeur() : nlohmann::json();
  }

  // invitationValablePourCompte needs a write handle, so it runs inside a store transaction whose
  // result is the lambda's.
  Resultat<nlohmann::json> valablePourCompte(const std::string& code, const std::string& compteId) {
    return magasin().transaction<nlohmann::json>([&](Ecriture& e) {
      return invitationValablePourCompte(e, code, compteId, horloge_->maintenantMs());
    });
  }

  // A new Invitations for each call works because it keeps references to the store and clock, not
  // state of its own.
  Invitations invitations() { return Invitations(magasin(), *horloge_); }
};

TEST_F(InvitationsTest, LesTrentePlusRecentesSontGardeesDevant) {
  std::vector<std::string> codes;
  // 31 invitations are created. The list keeps the 30 newest first, so codes[0] is dropped and the
  // last entry is codes[1].
  for (int i = 0; i < 31; ++i) codes.push_back(creer()["code"]);
  const nlohmann::json liste = invitations().lire().valeur();
  ASSERT_EQ(liste.size(), 30u);
  EXPECT_EQ(liste.front()["code"], codes.back());
  EXPECT_EQ(liste.back()["code"], codes[1]);
  EXPECT_EQ(liste.front()["lien_local"], "http://192.168.1.20:47820/rejoindre-equipe?invite=" + codes.back());
}

TEST_F(InvitationsTest, SeulUnCollaborateurActifEstInvite) {
  // The owner "p" is refused with the same message as an unknown id.
  EXPECT_EQ(invitations().creer("p", "").message(), "Collaborateur introuvable sur cet appareil.");
  EXPECT_EQ(invitations().creer("inconnu", "").message(), "Collaborateur introuvable sur cet appareil.");
  EXPECT_EQ(invitations().creer("c2", "").message(), "Ce compte a été révoqué par le Propriétaire.");
  // Refused creations store no invitation.
  EXPECT_TRUE(invitations().lire().valeur().empty());
}

TEST_F(InvitationsTest, LaVerificationAMainConsommeLeCodeEtJournaliseAuNomDuCollaborateur) {
  const std::string code = creer()["code"];
  const std::string autre = creer()["code"];
  // The typed code is trimmed before lookup.
  const auto valide = invitations().validerAMain(" " + code + " ");
  ASSERT_TRUE(valide.ok()) << valide.message();
  EXPECT_EQ(valide.valeur(),
            "Invitation " + code +
                " vérifiée et validée pour Marie O. (marie). Ce collaborateur peut se connecter.");
  // The entry is written under the invited collaborator's identifier, with the code as target.
  const auto entree = journalComplet().front();
  EXPECT_EQ(entree.utilisateur, "marie");
  EXPECT_EQ(entree.action, "INVITATION_VALIDEE");
  EXPECT_EQ(entree.cible, code);
  EXPECT_EQ(entree.details, "15min_ok");

  const nlohmann::json liste = invitations().lire().valeur();
  EXPECT_EQ(liste[1]["statut"], "consommee");
  // Codes are drawn at random and can collide. When they do, the newer invitation is expected to
  // be consumed too.
  EXPECT_EQ(liste[0]["statut"], autre == code ? "consommee" : "active");
  EXPECT_EQ(invitations().validerAMain(code).message(), "Cette invitation a déjà été utilisée.");
}

TEST_F(InvitationsTest, UnRefusNeChangeRien) {
  const std::string code = creer()["code"];
  const std::size_t entrees = journalComplet().size();
  EXPECT_EQ(invitations().validerAMain("12345").message(), "Saisissez le code d'invitation à 6 chiffres.");
  EXPECT_EQ(invitations().validerAMain("12a456").message(), "Saisissez le code d'invitation à 6 chiffres.");
  // A code certain to differ from the one just created.
  const std::string absent = code == "000000" ? "000001" : "000000";
  EXPECT_EQ(invitations().validerAMain(absent).message(),
            "Aucun code d'invitation correspondant trouvé sur cet appareil maître.");
  // One millisecond past the fifteen-minute limit.
  horloge_->avancer(kDureeInvitationMs + 1);
  EXPECT_EQ(invitations().validerAMain(code).message(), kExpiree);
  // After a refusal for expiry the stored status is still "active", and the journal size is
  // unchanged.
  EXPECT_EQ(invitations().lire().valeur()[0]["statut"], "active");
  EXPECT_EQ(journalComplet().size(), entrees);
}

TEST_F(InvitationsTest, UnCodeNOuvreQueLeCompteInvite) {
  const std::string code = creer()["code"];
  EXPECT_EQ(valablePourCompte(code, "c1").valeur()["collaborateur_id"], "c1");
  // A valid code for another account gets the wrong-code message, not a separate one.
  EXPECT_EQ(valablePourCompte(code, "c2").message(), "Code d'invitation incorrect.");
  const std::string absent = code == "000000" ? "000001" : "000000";
  // The not-found message here differs from the one validerAMain gives.
  EXPECT_EQ(valablePourCompte(absent, "c1").message(),
            "Code d'invitation introuvable sur l'appareil maître.");
  horloge_->avancer(kDureeInvitationMs + 1);
  EXPECT_EQ(valablePourCompte(code, "c1").message(), kExpiree);
}

TEST_F(InvitationsTest, LesInvitationsSurviventALaReouverture) {
  const std::string code = creer()["code"];
  // Reopens the store, so the invitation must have been persisted.
  rouvrir();
  EXPECT_EQ(invitations().lire().valeur()[0]["code"], code);
}

}  // namespace
}  // namespace velorin::securite
