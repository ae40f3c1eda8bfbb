/*
 * Checks the HTTP wire form of bridge command calls. A registry holding an echo command and a
 * command that always refuses is wrapped by executeurHttp, and each test reads back the status and
 * the exact JSON body. Success and refusal both answer 200 with an ok flag, while an unknown
 * command gives 404 and an unreadable body 400.
 */
#include "shell/pont/appel_commande.hpp"

#include <gtest/gtest.h>

namespace velorin::shell {
namespace {

// The host bridge's wire form over a registry of two tiny commands that need no account.
class ExecuteurHttp : public testing::Test {
 protected:
  ExecuteurHttp() {
    registre_.ajouter("echo", AVANT_DEVERROUILLAGE, [](const nlohmann::json& args) { return args; });
    registre_.ajouter("refus", AVANT_DEVERROUILLAGE, [](const nlohmann::json&) -> nlohmann::json {
      throw ErreurCommande("Action réservée au propriétaire.");
    });
  }
  server::ReponseCommande appeler(std::string_view commande, std::string_view corps) {
    return executeurHttp(registre_)(commande, corps);
  }
  // The access callback always fails with "verrouillé", yet both commands are registered
  // AVANT_DEVERROUILLAGE and echo still succeeds.
  Registre registre_{[](securite::Droit) -> Resultat<securite::Acteur> {
    return Resultat<securite::Acteur>::echec("verrouillé");
  }};
};

TEST_F(ExecuteurHttp, ReussiteEchecEtCommandeInconnue) {
  const auto reussi = appeler("echo", R"({"a":[1,"é"]})");
  EXPECT_EQ(reussi.statut, 200);
  EXPECT_EQ(reussi.corpsJson, R"({"ok":true,"resultat":{"a":[1,"é"]}})");
  // A refusal is a normal answer; only a call that cannot be read is a 4xx.
  const auto echoue = appeler("refus", "{}");
  EXPECT_EQ(echoue.statut, 200);
  EXPECT_EQ(echoue.corpsJson, R"({"ok":false,"erreur":"Action réservée au propriétaire."})");
  // The body here is not valid JSON, yet the answer is 404 and not 400: the unknown command is
  // reported, not the broken body.
  const auto inconnue = appeler("supprimer_tout", "{");
  EXPECT_EQ(inconnue.statut, 404);
  EXPECT_EQ(nlohmann::json::parse(inconnue.corpsJson)["ok"], false);
}

TEST_F(ExecuteurHttp, CorpsAbsentOuNullVautObjetVide) {
  // An empty, whitespace-only or null body is read as {}, so echo returns an empty object.
  for (std::string_view corps : {"", "  \r\n", "null"}) {
    const auto reponse = appeler("echo", corps);
    EXPECT_EQ(reponse.statut, 200) << corps;
    EXPECT_EQ(reponse.corpsJson, R"({"ok":true,"resultat":{}})");
  }
}

TEST_F(ExecuteurHttp, CorpsIllisibleOuPasUnObjet) {
  for (std::string_view corps : {"{", "{\"a\":}", "[1]", "\"texte\"", "12", "{} {}"}) {
    const auto reponse = appeler("echo", corps);
    EXPECT_EQ(reponse.statut, 400) << corps;
    EXPECT_EQ(reponse.corpsJson,
              R"({"ok":false,"erreur":"Requête illisible : les arguments doivent être un objet JSON."})");
  }
}

TEST_F(ExecuteurHttp, CorpsTresImbriqueRefuseSansArreterLeProcessus) {
  // Builds 100,000 nested arrays. The call is refused at 64 levels with a 400, and the next call
  // still answers 200.
  const std::string profond = R"({"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  const auto reponse = appeler("echo", profond);
  EXPECT_EQ(reponse.statut, 400);
  EXPECT_EQ(
      reponse.corpsJson,
      R"({"ok":false,"erreur":"Requête illisible : les arguments dépassent 64 niveaux d'imbrication."})");
  EXPECT_EQ(appeler("echo", R"({"a":1})").statut, 200);
}

// The byte 0xFF is not valid UTF-8; turning it into JSON text must still not throw.
TEST(TexteJson, TexteHorsUtf8NeFaitPasEchouer) { EXPECT_NO_THROW(texteJson(std::string("chemin \xff"))); }

}  // namespace
}  // namespace velorin::shell
