/*
 * Exercises CollaborationWifi, the host side of Wi-Fi collaboration, by seeding accounts and
 * invitations in a test store and checking the Issue and JSON body of each answer. A token
 * obtained from connecter is passed to muter, snapshot, document, revoquer and deconnecter. Every
 * collab() call builds a new CollaborationWifi over the same store and clock, so attempt counts,
 * suspensions and sessions can only last through the store, which rouvrir checks. Time limits are
 * crossed by advancing the test clock by hand. A test that calls connecter with its default
 * address shares one failure count with every other such call in that test.
 */
#include "core/collab/collaboration_wifi.hpp"

#include <limits>

#include "tests/core/store/magasin_de_test.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::tests {
namespace {

using collab::CollaborationWifi;
using collab::Issue;
using collab::ReponseWifi;

// The two hash texts differ, so sending kPin where the password hash is expected is a wrong
// password.
const std::string kPin(64, 'a');
const std::string kMdp(64, 'b');

// A host with its owner (no password), a collaborator per role and one revoked, whose hashes
// are plain fixed texts: the server only compares what the phone computed.
class CollaborationWifiTest : public MagasinTest {
 protected:
  void SetUp() override {
    MagasinTest::SetUp();
    // The owner is seeded without any mot_de_passe_hash_hex, which the owner login test relies on.
    compte({{"id", "p"}, {"identifiant", "Patron"}, {"role", "proprietaire"}, {"pin_hash_hex", kPin}});
    for (const char* role : {"gestionnaire", "operateur", "lecteur"})
      compte({{"id", std::string("id-") + role},
              {"identifiant", role},
              {"role", role},
              {"pin_hash_hex", kPin},
              {"mot_de_passe_hash_hex", kMdp}});
    // A revoked collaborator is one written with actif false; it keeps a valid PIN hash, so only
    // the revocation can refuse it.
    compte({{"id", "r"},
            {"identifiant", "revoque"},
            {"role", "operateur"},
            {"pin_hash_hex", kPin},
            {"actif", false}});
  }

  // Every seeded account gets the same salt and is active unless the caller says otherwise. ASSERT
  // here only returns from this helper, not from the test.
  void compte(Json c) {
    c["sel_hex"] = "00ff";
    if (!c.contains("actif")) c["actif"] = true;
    ASSERT_TRUE(magasin().ecrireEnregistrement(TableSimple::comptes, c).ok());
  }

  CollaborationWifi collab() { return CollaborationWifi(magasin(), *horloge_); }

  static Json corps(const ReponseWifi& r) { return Json::parse(r.corpsJson); }

  // By default the login sends the right PIN and password; update lets extra replace any of these
  // keys or add new ones, such as the first-access fields.
  ReponseWifi connecter(const std::string& identifiant, Json extra = Json::object(),
                        const std::string& adresse = "10.0.0.2") {
    Json c = {{"identifiant", identifiant}, {"pin_hash_hex", kPin}, {"mot_de_passe_hash_hex", kMdp}};
    c.update(extra);
    return collab().connecter(c, adresse);
  }

  // Returns an empty token when the login fails, which later calls then refuse as a missing token.
  std::string jeton(const std::string& identifiant) {
    const ReponseWifi r = connecter(identifiant);
    EXPECT_EQ(r.issue, Issue::reussi) << r.corpsJson;
    return corps(r).value("token", "");
  }

  // Every upsert targets table_1; extra carries base_version or force when a test needs them.
  ReponseWifi upsert(const std::string& jeton, const std::string& op, Json record,
                     Json extra = Json::object()) {
    Json m = {{"op_uuid", op}, {"type", "upsert"}, {"table", "table_1"}, {"record", std::move(record)}};
    m.update(extra);
    return collab().muter(jeton, m);
  }

  // Newest first, as the team screen lists them: stored oldest first.
  void inviter(const Json& invitations) {
    // Walking the array backwards inserts its last element first, so index 0 of listerInvitations
    // is the first element given, as the status checks below assume.
    for (auto invitation = invitations.rbegin(); invitation != invitations.rend(); ++invitation)
      ASSERT_TRUE(
          magasin().transaction<Rien>([&](Ecriture& e) { return e.ajouterInvitation(*invitation); }).ok());
  }
};

// The response is evaluated once. An empty expected message means the body has no "erreur" member,
// because value() falls back to "". The do/while lets the macro stand as a single statement after
// a bare for.
#define ATTENDU(reponse, issueAttendue, message)                                                    \
  do {                                                                                              \
    const ReponseWifi r_ = (reponse);                                                               \
    EXPECT_EQ(r_.issue, issueAttendue) << r_.corpsJson;                                             \
    EXPECT_EQ(Json::parse(r_.corpsJson).value("erreur", ""), std::string(message)) << r_.corpsJson; \
  } while (0)

TEST_F(CollaborationWifiTest, ConnexionLesRefusDansLeurOrdreEtLeProprietaireSansMotDePasse) {
  // The refusals come in this order: unknown identifiant, revoked account, wrong PIN, then wrong
  // password.
  ATTENDU(connecter("inconnu"), Issue::nonAuthentifie, "Identifiant introuvable sur l'appareil maître.");
  ATTENDU(connecter("revoque"), Issue::interdit,
          "Ce compte collaborateur a été révoqué par le Propriétaire.");
  ATTENDU(connecter("operateur", {{"pin_hash_hex", ""}}), Issue::nonAuthentifie, "Code PIN incorrect.");
  ATTENDU(connecter("operateur", {{"mot_de_passe_hash_hex", kPin}}), Issue::nonAuthentifie,
          "Mot de passe incorrect.");
  // The owner has no password hash: any value passes that step; the identifiant's case does not count.
  const ReponseWifi proprietaire = connecter("  PATRON ", {{"mot_de_passe_hash_hex", "n'importe"}});
  ASSERT_EQ(proprietaire.issue, Issue::reussi) << proprietaire.corpsJson;
  const Json reponse = corps(proprietaire);
  // A successful login returns a 64-character token, the account without its PIN hash or salt, the
  // structure and an integer revision.
  EXPECT_EQ(reponse["token"].get<std::string>().size(), 64u);
  EXPECT_FALSE(reponse["compte"].contains("pin_hash_hex"));
  EXPECT_FALSE(reponse["compte"].contains("sel_hex"));
  EXPECT_TRUE(reponse["structure"].is_object());
  EXPECT_TRUE(reponse["revision"].is_number_integer());
}

TEST_F(CollaborationWifiTest, PremierAccesRemplaceSelEtHashesEtConsommeLInvitation) {
  compte({{"id", "n"},
          {"identifiant", "nouveau"},
          {"role", "operateur"},
          {"pin_hash_hex", kPin},
          {"mot_de_passe_hash_hex", kMdp},
          {"premier_acces", true}});
  inviter(Json::array({{{"code", "012345"}, {"collaborateur_id", "n"}, {"statut", "reservee"}},
                       {{"code", "999999"}, {"collaborateur_id", "n"}, {"statut", "active"}}}));
  const std::string premier =
      "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
      "nouveau "
      "PIN à 6 chiffres.";
  // Without a new password hash the first access is refused, and the stored PIN hash stays the old
  // one.
  ATTENDU(connecter("nouveau", {{"nouveau_sel_hex", "aa"}, {"nouveau_pin_hash_hex", "cc"}}), Issue::invalide,
          premier);
  EXPECT_EQ((*magasin().lireEnregistrement(TableSimple::comptes, "n").valeur())["pin_hash_hex"], kPin);
  const Json nouveaux = {{"nouveau_sel_hex", "aa"},
                         {"nouveau_pin_hash_hex", "cc"},
                         {"nouveau_mdp_hash_hex", "dd"},
                         {"code_invite", " 012345 "}};
  // The journal entry and the new secrets go together: a journal that cannot be written keeps the old ones.
  const std::size_t entreesAvant = journalComplet().size();
  // The trigger makes every journal insert fail, so the first access fails while the account is
  // being updated. It must report panne and leave both the PIN hash and the journal length as they
  // were.
  sqlBrut("CREATE TRIGGER panne BEFORE INSERT ON journal BEGIN SELECT RAISE(ABORT, 'panne'); END;");
  EXPECT_EQ(connecter("nouveau", nouveaux).issue, Issue::panne);
  sqlBrut("DROP TRIGGER panne");
  EXPECT_EQ((*magasin().lireEnregistrement(TableSimple::comptes, "n").valeur())["pin_hash_hex"], kPin);
  EXPECT_EQ(journalComplet().size(), entreesAvant);

  // The invite code is accepted with spaces around it.
  const ReponseWifi r = connecter("nouveau", nouveaux);
  ASSERT_EQ(r.issue, Issue::reussi) << r.corpsJson;
  const auto journal = journalComplet();
  ASSERT_EQ(journal.size(), entreesAvant + 1);
  // Index 0 is the newest journal entry, the one this first access wrote.
  EXPECT_EQ(journal[0].utilisateur, "nouveau");
  EXPECT_EQ(journal[0].action, "PERSONNALISATION_ACCES");
  EXPECT_EQ(journal[0].cible, "nouveau");
  EXPECT_EQ(journal[0].details, "pin+mot_de_passe");
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
  EXPECT_EQ(corps(r)["compte"]["premier_acces"], false);
  const Json stocke = *magasin().lireEnregistrement(TableSimple::comptes, "n").valeur();
  EXPECT_EQ(stocke["sel_hex"], "aa");
  EXPECT_EQ(stocke["pin_hash_hex"], "cc");
  EXPECT_EQ(stocke["mot_de_passe_hash_hex"], "dd");
  const Json invitations = Json(magasin().listerInvitations().valeur());
  // Only the invitation named by code_invite is consumed; the other invitation for the same
  // account stays active.
  EXPECT_EQ(invitations[0]["statut"], "consommee");
  EXPECT_EQ(invitations[1]["statut"], "active");
  // The old PIN no longer opens the account.
  ATTENDU(connecter("nouveau"), Issue::nonAuthentifie, "Code PIN incorrect.");
}

TEST_F(CollaborationWifiTest, RejoindreSelonLEtatDeLInvitation) {
  // The clock is not advanced, so invitation 111111 expires exactly now.
  const std::int64_t maintenant = horloge_->maintenantMs();
  inviter(Json::array({
      {{"code", "111111"},
       {"collaborateur_id", "id-operateur"},
       {"statut", "active"},
       {"expire_le_ms", maintenant}},
      {{"code", "222222"}, {"collaborateur_id", "id-operateur"}, {"statut", "consommee"}},
      {{"code", "333333"}, {"collaborateur_id", "id-operateur"}, {"statut", "annulee"}},
      {{"code", "444444"},
       {"collaborateur_id", "id-operateur"},
       {"statut", "active"},
       {"expire_le_ms", maintenant - 1}},
      {{"code", "555555"}, {"collaborateur_id", "absent"}, {"identifiant", "REVOQUE"}, {"statut", "active"}},
      {{"code", "666666"}, {"collaborateur_id", "absent"}, {"statut", "active"}},
  }));
  const auto rejoindre = [&](const char* code) { return collab().rejoindre({{"code", code}}, "10.0.0.9"); };
  ATTENDU(rejoindre("000000"), Issue::introuvable, "Code d'invitation introuvable sur l'appareil maître.");
  ATTENDU(rejoindre("222222"), Issue::invalide, "Cette invitation a déjà été utilisée.");
  ATTENDU(rejoindre("333333"), Issue::invalide, "Cette invitation a été annulée.");
  ATTENDU(rejoindre("444444"), Issue::invalide,
          "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  // The id "absent" matches no account, but the invitation's identifiant matches the revoked
  // account whatever its case. Invitation 666666 has no identifiant and is reported as not found.
  ATTENDU(rejoindre("555555"), Issue::interdit, "Ce compte collaborateur a été révoqué.");
  // Five failures from that address: even a good code waits now.
  ATTENDU(rejoindre(" 111111 "), Issue::introuvable, "Trop d'essais : réessayez dans 30 s.");
  // Another address is not held; the invitation is still valid at its very expiry instant.
  ATTENDU(collab().rejoindre({{"code", "111111"}}, "10.0.0.10"), Issue::reussi, "");
  ATTENDU(collab().rejoindre({{"code", "666666"}}, "10.0.0.10"), Issue::introuvable,
          "Compte collaborateur associé introuvable.");
  const Json invitations = Json(magasin().listerInvitations().valeur());
  // Joining reserves the invitation. Refusing the expired one also marked it expiree in the store.
  EXPECT_EQ(invitations[0]["statut"], "reservee");
  EXPECT_EQ(invitations[3]["statut"], "expiree");
}

TEST_F(CollaborationWifiTest, CinqMauvaisPinRetiennentCetteAdressePasLesAutresMemeApresRedemarrage) {
  // All five wrong PINs come from the default address 10.0.0.2.
  for (int i = 0; i < 5; ++i)
    ATTENDU(connecter("operateur", {{"pin_hash_hex", "faux"}}), Issue::nonAuthentifie, "Code PIN incorrect.");
  // The count survives reopening the store, so it is kept there and not in memory.
  rouvrir();
  ATTENDU(connecter("operateur"), Issue::nonAuthentifie, "Trop d'essais : réessayez dans 30 s.");
  // The address waits for every account; a device that never failed does not wait at all.
  ATTENDU(connecter("gestionnaire"), Issue::nonAuthentifie, "Trop d'essais : réessayez dans 30 s.");
  ATTENDU(connecter("operateur", Json::object(), "10.0.0.99"), Issue::reussi, "");
  // 30,000 ms after the fifth failure the wait is over.
  horloge_->avancer(30'000);
  ATTENDU(connecter("operateur"), Issue::reussi, "");
  // A success clears the count: one more failure does not wait.
  ATTENDU(connecter("operateur", {{"pin_hash_hex", "faux"}}), Issue::nonAuthentifie, "Code PIN incorrect.");
  ATTENDU(connecter("operateur"), Issue::reussi, "");
}

// Strangers failing on purpose, from one address or many, never make the owner's own device wait.
TEST_F(CollaborationWifiTest, LesEchecsDesAutresNeRetiennentJamaisLeProprietaire) {
  // Each case sends wrong PINs for the owner, then logs in from another address; the owner must
  // never wait.
  const struct {
    const char* nom;
    std::vector<std::string> adresses;
  } cas[] = {
      {"cinq adresses", {"10.0.1.1", "10.0.1.2", "10.0.1.3", "10.0.1.4", "10.0.1.5"}},
      {"une seule adresse, vingt fois", std::vector<std::string>(20, "10.0.2.1")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const std::string& adresse : c.adresses)
      EXPECT_NE(connecter("patron", {{"pin_hash_hex", "faux"}}, adresse).issue, Issue::reussi);
    ATTENDU(connecter("patron", Json::object(), "10.0.9.9"), Issue::reussi, "");
  }
}

// Wrong invitation codes from many addresses share one budget: 20 within 10 minutes, then every
// address waits for the end of those 10 minutes, a right code included.
TEST_F(CollaborationWifiTest, VingtCodesFauxDeToutesAdressesSuspendentLesCodesPourTous) {
  inviter(Json::array({{{"code", "123456"}, {"collaborateur_id", "id-operateur"}, {"statut", "active"}}}));
  const auto rejoindre = [&](const char* code, int adresse) {
    return collab().rejoindre({{"code", code}}, "10.1.0." + std::to_string(adresse));
  };
  // Nineteen wrong codes from nineteen addresses stay below the shared limit of 20, so nothing is
  // suspended yet.
  for (int i = 0; i < 19; ++i)
    ATTENDU(rejoindre("000000", i), Issue::introuvable,
            "Code d'invitation introuvable sur l'appareil maître.");
  EXPECT_EQ(collab().codesSuspendusJusqua().valeur(), std::nullopt);
  // A right code is still served and does not reset the shared count.
  ATTENDU(rejoindre("123456", 100), Issue::reussi, "");
  horloge_->avancer(60'000);
  ATTENDU(rejoindre("000000", 19), Issue::introuvable,
          "Code d'invitation introuvable sur l'appareil maître.");
  // The 20th failure comes one minute after the first nineteen. The 10-minute window runs from the
  // first failure, so the suspension ends 600,000 − 60,000 = 540,000 ms from now.
  const std::int64_t fin = horloge_->maintenantMs() + 540'000;
  EXPECT_EQ(collab().codesSuspendusJusqua().valeur(), fin);
  rouvrir();
  // After a reopen the suspension still holds for a new address and a valid code, and the message
  // gives the 540 s left.
  ATTENDU(rejoindre("123456", 200), Issue::introuvable, "Trop d'essais : réessayez dans 540 s.");
  horloge_->avancer(540'000);
  EXPECT_EQ(collab().codesSuspendusJusqua().valeur(), std::nullopt);
  ATTENDU(rejoindre("123456", 200), Issue::reussi, "");
}

TEST_F(CollaborationWifiTest, MutationsRefuseesSansRienChanger) {
  const std::string lecteur = jeton("lecteur");
  const std::string operateur = jeton("operateur");
  const std::string gestionnaire = jeton("gestionnaire");
  const std::int64_t avant = magasin().revisionDonnees().valeur();
  const Json record = {{"id", "f1"}, {"code", "A"}};
  struct Cas {
    std::string jeton;
    Json mutation;
    Issue issue;
    const char* message;
  };
  // The refusals come in this order: missing token, unknown session, then role before parameters.
  // A reader is refused with only a type given, and an operator's delete is refused before its
  // parameters are looked at.
  const std::vector<Cas> cas = {
      {"", {}, Issue::nonAuthentifie, "Jeton de session manquant."},
      {std::string(64, '0'), {}, Issue::nonAuthentifie, "Session inconnue ou expirée."},
      {lecteur, {{"type", "upsert"}}, Issue::interdit, "Rôle Lecteur : accès strictement en lecture seule."},
      {operateur,
       {{"type", "delete"}, {"table", "table_1"}, {"op_uuid", "o"}, {"id", "f1"}},
       Issue::interdit,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {operateur,
       {{"type", "upsert"}, {"op_uuid", "o"}},
       Issue::invalide,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {gestionnaire,
       {{"type", "upsert"}, {"table", "comptes"}, {"op_uuid", "o"}, {"record", record}},
       Issue::invalide,
       "Table inconnue."},
      {operateur,
       {{"type", "upsert"}, {"table", "table_1"}, {"op_uuid", "o"}, {"record", "x"}},
       Issue::invalide,
       "Enregistrement manquant."},
      {operateur,
       {{"type", "upsert"}, {"table", "table_1"}, {"op_uuid", "o"}, {"record", {{"id", 7}}}},
       Issue::invalide,
       "Identifiant d'enregistrement manquant."},
      {gestionnaire,
       {{"type", "delete"}, {"table", "table_1"}, {"op_uuid", "o"}},
       Issue::invalide,
       "Identifiant à supprimer manquant."},
      {operateur,
       {{"type", "copie"}, {"table", "table_1"}, {"op_uuid", "o"}},
       Issue::invalide,
       "Type de mutation inconnu."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    ATTENDU(collab().muter(c.jeton, c.mutation), c.issue, c.message);
  }
  // No refused mutation moved the data revision or created the record.
  EXPECT_EQ(magasin().revisionDonnees().valeur(), avant);
  EXPECT_FALSE(magasin().lireFiche("table_1", "f1").valeur());
  // The operation id of a refused mutation stays free.
  ATTENDU(upsert(operateur, "o", record), Issue::reussi, "");
}

TEST_F(CollaborationWifiTest, VersionsConflitForceEtRejeuIdempotent) {
  const std::string j = jeton("operateur");
  // The phone sends total 1, but the stored total is 2 × 10 = 20.
  const Json cree = corps(upsert(j, "op1", {{"id", "f1"}, {"quantite", 2}, {"prix", 10}, {"total", 1}}));
  EXPECT_EQ(cree["record"]["version_enregistrement"], 1);
  EXPECT_EQ(cree["record"]["total"], 20) << "computed by the core, whatever the phone sent";
  EXPECT_EQ(cree["record"]["op_uuid"], "op1");
  EXPECT_EQ(cree["record"]["est_formation"], false);
  // Each accepted write on the current version adds one: op2 gives 2 and op3 gives 3.
  upsert(j, "op2", {{"id", "f1"}, {"quantite", 3}}, {{"base_version", 1}});
  upsert(j, "op3", {{"id", "f1"}, {"quantite", 4}}, {{"base_version", 2}});  // now version 3

  // Base 2 is behind the stored 3, so this is a conflict. The body returns the current record, so
  // the phone can show what changed.
  const ReponseWifi conflit = upsert(j, "op4", {{"id", "f1"}, {"quantite", 9}}, {{"base_version", 2}});
  EXPECT_EQ(conflit.issue, Issue::conflit);
  const Json c = corps(conflit);
  EXPECT_EQ(c["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
  EXPECT_EQ(c["conflit"], true);
  EXPECT_EQ(c["current"]["version_enregistrement"], 3);
  EXPECT_EQ(c["current"]["quantite"], 4);

  const struct {
    const char* op;
    Json extra;
    int version;
  } suites[] = {{"op5", {{"base_version", 2}, {"force", true}}, 4},
                {"op6", {{"base_version", 7}}, 8},
                {"op7", Json::object(), 9}};
  for (const auto& s : suites) {
    const ReponseWifi r = upsert(j, s.op, {{"id", "f1"}, {"quantite", 5}}, s.extra);
    EXPECT_EQ(corps(r)["record"]["version_enregistrement"], s.version) << r.corpsJson;
  }
  const std::int64_t revision = magasin().revisionDonnees().valeur();
  // Replaying op7, even with another quantite, answers idempotent with the current revision and
  // stores nothing.
  const Json rejeu = corps(upsert(j, "op7", {{"id", "f1"}, {"quantite", 6}}));
  EXPECT_EQ(rejeu, Json({{"ok", true}, {"idempotent", true}, {"revision", revision}}));
  EXPECT_EQ((*magasin().lireFiche("table_1", "f1").valeur())["quantite"], 5);

  const auto journal = journalComplet();
  ASSERT_FALSE(journal.empty());
  // The newest journal entry names the phone user's identifiant and the target as table:id.
  EXPECT_EQ(journal.front().utilisateur, "operateur");
  EXPECT_EQ(journal.front().cible, "table_1:f1");
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

TEST_F(CollaborationWifiTest, SuppressionParUnGestionnaireEcritUnTombstoneQuUneNouvelleEcritureEfface) {
  const std::string j = jeton("gestionnaire");
  const std::int64_t avant = magasin().revisionDonnees().valeur();
  // The record x never existed in table_2; deleting it still succeeds, raises the revision and
  // leaves one tombstone with the manager's identifiant.
  const ReponseWifi r =
      collab().muter(j, {{"op_uuid", "d1"}, {"type", "delete"}, {"table", "table_2"}, {"id", "x"}});
  ASSERT_EQ(r.issue, Issue::reussi) << r.corpsJson;
  EXPECT_GT(corps(r)["revision"].get<std::int64_t>(), avant);
  const Json tombstones = magasin().lireTombstones().valeur();
  ASSERT_EQ(tombstones.size(), 1u);
  EXPECT_EQ(tombstones[0]["deleted_by"], "gestionnaire");
  // Writing the same id again removes its tombstone.
  collab().muter(j, {{"op_uuid", "u1"}, {"type", "upsert"}, {"table", "table_2"}, {"record", {{"id", "x"}}}});
  EXPECT_TRUE(magasin().lireTombstones().valeur().empty());
}

TEST_F(CollaborationWifiTest, SnapshotDepuisUneRevisionEtSansFichesDeFormation) {
  const std::string j = jeton("operateur");
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "vraie"}}, "patron").ok());
  // The fourth argument true stores a training record, which the snapshot leaves out.
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "essai"}}, "patron", true).ok());
  const Json complet = corps(collab().snapshot(j, std::nullopt));
  EXPECT_EQ(complet["tables"]["table_3"].size(), 1u);
  EXPECT_EQ(complet["tables"]["table_3"][0]["id"], "vraie");
  EXPECT_EQ(complet["compte"]["identifiant"], "operateur");
  EXPECT_FALSE(complet["compte"].contains("pin_hash_hex"));
  EXPECT_TRUE(complet["tombstones"].is_array());
  const std::int64_t revision = complet["revision"];

  const ReponseWifi inchange = collab().snapshot(j, revision);
  // This compares the exact text, so the key order of the short unchanged answer is part of what
  // is checked.
  EXPECT_EQ(inchange.corpsJson, R"({"inchange":true,"ok":true,"revision":)" + std::to_string(revision) + "}");
  // A copy this host's data never had (taken before a restore, or from another host) is no
  // copy of it: only the exact revision is answered unchanged.
  EXPECT_TRUE(corps(collab().snapshot(j, revision + 1)).contains("tables"));
  // A change on the host side counts as much as a phone's.
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "vraie"}, {"code", "B"}}, "patron").ok());
  EXPECT_TRUE(corps(collab().snapshot(j, revision)).contains("tables"));
}

TEST_F(CollaborationWifiTest, DocumentPourToutRoleRefuseSansSessionOuSurRequeteMalFormee) {
  const Json requete = vecteurs("documents/requete_liste.json");
  // Any refusal comes back as the ReponseWifi alternative; std::get throws if a document was
  // returned instead.
  const auto refusDe = [](std::variant<collab::DocumentWifi, ReponseWifi> issue) {
    return std::get<ReponseWifi>(std::move(issue));
  };
  ATTENDU(refusDe(collab().document("", {{"requete", requete}})), Issue::nonAuthentifie,
          "Jeton de session manquant.");
  ATTENDU(refusDe(collab().document(std::string(64, '0'), {{"requete", requete}})), Issue::nonAuthentifie,
          "Session inconnue ou expirée.");
  // A reader may print; the PDF writer's own sentences say what is wrong with a request.
  const std::string j = jeton("lecteur");
  // A body without a "requete" member is refused as malformed.
  ATTENDU(refusDe(collab().document(j, {{"nom_fichier", "x"}})), Issue::invalide,
          "Requête de document mal formée : un objet JSON est attendu.");
  Json incomplete = requete;
  incomplete.erase("titre");
  ATTENDU(refusDe(collab().document(j, {{"requete", incomplete}})), Issue::invalide,
          "Requête de document incomplète : le membre « titre » manque.");
  const auto issue = collab().document(j, {{"requete", requete}, {"nom_fichier", "État caisse"}});
  ASSERT_TRUE(std::holds_alternative<collab::DocumentWifi>(issue));
  EXPECT_TRUE(std::get<collab::DocumentWifi>(issue).octets.starts_with("%PDF-"));
  // The letter É becomes one "_" and ".pdf" is appended.
  EXPECT_EQ(std::get<collab::DocumentWifi>(issue).nomFichier, "_tat caisse.pdf");
}

TEST_F(CollaborationWifiTest, SessionGardeeAuRedemarrageEtRevoqueeParLHote) {
  const std::string j = jeton("operateur");
  // The session survives a reopen of the store and is listed with the default device label, since
  // the login sent none.
  rouvrir();
  EXPECT_EQ(collab().snapshot(j, std::nullopt).issue, Issue::reussi);
  const Json actives = collab().sessionsActives().valeur();
  ASSERT_EQ(actives.size(), 1u);
  EXPECT_EQ(actives[0]["token"], j);
  EXPECT_EQ(actives[0]["device_label"], "Appareil collaborateur");

  ASSERT_TRUE(collab().revoquer(j, "Patron").ok());
  ATTENDU(collab().snapshot(j, std::nullopt), Issue::nonAuthentifie, "Session révoquée par le Propriétaire.");
  EXPECT_TRUE(collab().sessionsActives().valeur().empty());
  const auto journal = journalComplet();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front().action, "REVOCATION_APPAREIL_WIFI");
  EXPECT_EQ(journal.front().cible, "operateur (Appareil collaborateur)");
  // The journal keeps only the first 10 characters of the revoked token.
  EXPECT_EQ(journal.front().details, j.substr(0, 10));

  const std::string autre = jeton("gestionnaire");
  // A phone's own logout later reads the same as a revocation by the owner.
  ATTENDU(collab().deconnecter(autre), Issue::reussi, "");
  ATTENDU(collab().snapshot(autre, std::nullopt), Issue::nonAuthentifie,
          "Session révoquée par le Propriétaire.");
}

// An account written inactive loses its sessions for good: reactivated before the phone asked
// anything, it still has to log in again.
TEST_F(CollaborationWifiTest, RevoqueEtReactiveSansRequeteEntreDeuxLAncienJetonEstRefuse) {
  const std::string j = jeton("operateur");
  const std::string autre = jeton("gestionnaire");
  Json compte = *magasin().lireEnregistrement(TableSimple::comptes, "id-operateur").valeur();
  // Writing the account inactive and then active again, with no request in between, still ends its
  // old sessions. The other account's session and a fresh login are not affected.
  compte["actif"] = false;
  ASSERT_TRUE(magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok());
  compte["actif"] = true;
  ASSERT_TRUE(magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok());
  ATTENDU(collab().snapshot(j, std::nullopt), Issue::nonAuthentifie, "Session révoquée par le Propriétaire.");
  EXPECT_EQ(collab().snapshot(autre, std::nullopt).issue, Issue::reussi);
  EXPECT_EQ(collab().snapshot(jeton("operateur"), std::nullopt).issue, Issue::reussi);
}

// The 24 hours count from the login, however often the phone asks in between.
TEST_F(CollaborationWifiTest, LaDureeDeVingtQuatreHeuresTientAvecDesRequetesEntreDeux) {
  const std::string j = jeton("operateur");
  // The loop makes 360 requests, one every 240,000 ms, reaching exactly 86,400,000 ms (24 h) after
  // login, and the last one is still served; 1 ms later the session has expired.
  for (int minutes = 4; minutes <= 24 * 60; minutes += 4) {
    horloge_->avancer(240'000);
    ASSERT_EQ(collab().snapshot(j, 0).issue, Issue::reussi) << minutes << " min";
  }
  horloge_->avancer(1);
  ATTENDU(collab().snapshot(j, 0), Issue::nonAuthentifie,
          "Session expirée (durée maximale de 24 heures atteinte).");
}

TEST_F(CollaborationWifiTest, VersionDeBaseEntiereDe0A2Puissance53Moins1SinonRefusee) {
  const std::string j = jeton("operateur");
  // 2^53 − 1, the largest integer a JSON double holds exactly.
  constexpr std::int64_t max = 9'007'199'254'740'991;
  const std::string refusVersion = "Version invalide : un nombre entier de 0 à 9007199254740991 est attendu.";
  ASSERT_EQ(upsert(j, "a", {{"id", "f1"}}).issue, Issue::reussi);
  const struct {
    const char* nom;
    Json base;
    Issue issue;
    std::string message;
    std::int64_t version;  // stored after, when accepted
  } cas[] = {
      {"2^53", 9'007'199'254'740'992ull, Issue::invalide, refusVersion, 1},
      {"2^63 - 1", std::numeric_limits<std::int64_t>::max(), Issue::invalide, refusVersion, 1},
      {"2^64 - 1", std::numeric_limits<std::uint64_t>::max(), Issue::invalide, refusVersion, 1},
      {"1e300", 1e300, Issue::invalide, refusVersion, 1},
      {"-1", -1, Issue::invalide, refusVersion, 1},
      {"1.5", 1.5, Issue::invalide, refusVersion, 1},
      {"texte", "2", Issue::invalide, refusVersion, 1},
      {"null : pas de version", nullptr, Issue::reussi, "", 2},
      {"2^53 - 2", max - 1, Issue::reussi, "", max},
      {"2^53 - 1 : plus de version après", max, Issue::invalide,
       "Cette fiche a atteint sa dernière version possible : enregistrement refusé.", max},
  };
  // Each case gets a new operation id so that none is answered as a replay.
  int op = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ATTENDU(
        upsert(j, "b" + std::to_string(op++), {{"id", "f1"}, {"code", c.nom}}, {{"base_version", c.base}}),
        c.issue, c.message);
    EXPECT_EQ((*magasin().lireFiche("table_1", "f1").valeur())["version_enregistrement"], c.version);
  }
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

// A phone that reuses an operation id for other content is refused (a 4xx takes it out of its
// queue); the host's own failures stay 5xx.
TEST_F(CollaborationWifiTest, UnIdentifiantDOperationDejaServiPourUnAutreContenuEstRefuse) {
  // The host's own write already used op-hote as its operation id.
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "f1"}, {"op_uuid", "op-hote"}}, "patron").ok());
  const std::string j = jeton("operateur");
  ATTENDU(upsert(j, "op-hote", {{"id", "f1"}, {"code", "autre"}}), Issue::conflit,
          "Enregistrement refusé : cet identifiant d'opération a déjà servi pour un autre contenu.");
  // Unlike a version conflict, this refusal carries no current record.
  EXPECT_FALSE(corps(upsert(j, "op-hote", {{"id", "f1"}, {"code", "autre"}})).contains("current"));
  EXPECT_FALSE((*magasin().lireFiche("table_1", "f1").valeur()).contains("code"));
}

// U+0000 in anything a phone sends to be stored is refused with its sentence, and the journal still
// verifies, whatever the attempt.
TEST_F(CollaborationWifiTest, UnTexteAvecUPlus0000EstRefuseEtLeJournalResteIntact) {
  // The length 3 keeps the embedded NUL; a plain literal would stop the string at it.
  const std::string nul("x\0y", 3);
  const std::string j = jeton("gestionnaire");
  const std::string refusNul = "Texte refusé : le caractère nul (U+0000) n'est admis dans aucun champ.";
  // The NUL is refused in a login field too, and that refused login opens no session.
  ATTENDU(connecter("operateur", {{"device_label", "Tecno" + nul}}), Issue::invalide, refusNul);
  ATTENDU(upsert(j, "a", {{"id", nul}}), Issue::invalide, refusNul);
  ATTENDU(upsert(j, "b", {{"id", "f1"}, {"code", nul}}), Issue::invalide, refusNul);
  ATTENDU(collab().muter(
              j, {{"op_uuid", nul}, {"type", "upsert"}, {"table", "table_1"}, {"record", {{"id", "f2"}}}}),
          Issue::invalide, refusNul);
  ATTENDU(collab().muter(j, {{"op_uuid", "c"}, {"type", "delete"}, {"table", "table_1"}, {"id", nul}}),
          Issue::invalide, refusNul);
  EXPECT_EQ(magasin().lireTableJson("table_1").valeur(), "[]");
  // The one remaining session is the manager's.
  EXPECT_EQ(collab().sessionsActives().valeur().size(), 1u);
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

}  // namespace
}  // namespace velorin::tests
