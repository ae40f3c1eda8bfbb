#include "server/pont_hote/pont_hote.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "tests/server/support/client_brut.hpp"
#include "tests/server/support/source_memoire.hpp"

namespace velorin::server {
namespace {

using tests::corpsDe;
using tests::echanger;
using tests::ligneStatut;

// Sixty-four 'e' characters; a copy missing one character checks that a prefix of the token is
// refused.
const std::string kJeton(64, 'e');

class PontHoteReel : public ::testing::Test {
 protected:
  PontHoteReel()
      : source_{{"/index.html", "<html><head></head></html>"}, {"/favicon.svg", "<svg/>"}},
        pont_(
            source_,
            [](std::string_view commande, std::string_view corps) {
              if (commande != "echo")
                return ReponseCommande{404, R"({"ok":false,"erreur":"Commande inconnue."})"};
              // echo puts the raw request body in as the resultat value, which shows exactly what
              // body reached the handler.
              return ReponseCommande{200, R"({"ok":true,"resultat":)" + std::string(corps) + "}"};
            },
            kJeton) {
    port_ = pont_.demarrer(0);
  }

  // The Authorization argument must end in CRLF or be empty, because the Content-Length line
  // follows it directly.
  std::string poster(std::string_view commande, std::string_view autorisation, std::string_view corps) {
    return echanger(port_, "POST /api/hote/" + std::string(commande) + " HTTP/1.1\r\n" +
                               std::string(autorisation) + "Content-Length: " + std::to_string(corps.size()) +
                               "\r\n\r\n" + std::string(corps));
  }

  tests::SourceMemoire source_;
  PontHote pont_;
  std::uint16_t port_ = 0;
};

TEST_F(PontHoteReel, CommandesGardeesParLeJeton) {
  const std::string ok = poster("echo", "Authorization: Bearer " + kJeton + "\r\n", R"({"a":1})");
  EXPECT_EQ(ligneStatut(ok), "HTTP/1.1 200 OK");
  EXPECT_NE(ok.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
  EXPECT_EQ(corpsDe(ok), R"({"ok":true,"resultat":{"a":1}})");

  EXPECT_EQ(ligneStatut(poster("inconnue", "authorization: bearer " + kJeton + "\r\n", "{}")),
            "HTTP/1.1 404 Not Found");

  // Each of these is refused: no header, a token missing one character, and the BEARER spelling.
  for (const std::string& autorisation : {std::string(), "Authorization: Bearer " + kJeton.substr(1) + "\r\n",
                                          "Authorization: BEARER " + kJeton + "\r\n"}) {
    const std::string refus = poster("echo", autorisation, "{}");
    EXPECT_EQ(ligneStatut(refus), "HTTP/1.1 401 Unauthorized") << autorisation;
    EXPECT_EQ(nlohmann::json::parse(corpsDe(refus))["ok"], false);
  }
}

TEST_F(PontHoteReel, FichiersNonMarquesEtAutresMethodes) {
  // The token in the query string does not change the page, which comes back exactly as stored.
  const std::string accueil = echanger(port_, "GET /?jeton=" + kJeton + " HTTP/1.1\r\n\r\n");
  EXPECT_EQ(ligneStatut(accueil), "HTTP/1.1 200 OK");
  EXPECT_EQ(corpsDe(accueil), "<html><head></head></html>");
  EXPECT_EQ(corpsDe(echanger(port_, "GET /favicon.svg HTTP/1.1\r\n\r\n")), "<svg/>");

  struct Cas {
    std::string requete, statut, corps;
  };
  // Missing files and a path climbing with .. give 404. GET on a command path gives 405 even with
  // the token, and OPTIONS gives an empty 204.
  const Cas cas[] = {
      {"GET /icon-512.png HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "Not Found"},
      {"GET /../secret.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "Not Found"},
      {"GET /api/hote/echo HTTP/1.1\r\nAuthorization: Bearer " + kJeton + "\r\n\r\n",
       "HTTP/1.1 405 Method Not Allowed", "Method Not Allowed"},
      {"PUT / HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed", "Method Not Allowed"},
      {"OPTIONS /api/hote/echo HTTP/1.1\r\n\r\n", "HTTP/1.1 204 No Content", ""},
  };
  for (const Cas& c : cas) {
    const std::string recu = echanger(port_, c.requete);
    EXPECT_EQ(ligneStatut(recu), c.statut) << c.requete;
    EXPECT_EQ(corpsDe(recu), c.corps) << c.requete;
  }
}

TEST_F(PontHoteReel, SansJetonLeCorpsAnnonceNEstPasAttendu) {
  // The 4 MB never come: the refusal is given on the header alone.
  tests::ClientBrut client(port_);
  client.envoyer("POST /api/hote/echo HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n");
  bool ferme = false;
  // ferme tells whether the server closed the connection within the one-second read, which it must
  // do, as no body byte is sent.
  const std::string recu = client.lire(std::chrono::seconds(1), &ferme);
  EXPECT_EQ(ligneStatut(recu), "HTTP/1.1 401 Unauthorized");
  EXPECT_TRUE(ferme);
}

// Every client of the loopback shares 127.0.0.1: slow connections held by another local program
// must not lock the page out, as a cap per address would.
TEST_F(PontHoteReel, DesConnexionsLentesDe127001NeBloquentPasLaPage) {
  std::vector<std::unique_ptr<tests::ClientBrut>> lentes;
  // Seventy idle connections alternate between a header never ended by a blank line and a POST
  // whose 100-byte body stops after one byte.
  for (int i = 0; i < 70; ++i) {
    lentes.push_back(std::make_unique<tests::ClientBrut>(port_));
    lentes.back()->envoyer(i % 2 ? "GET / HTTP/1.1\r\nConnection: keep-alive\r\n"
                                 : "POST /api/hote/echo HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
  }
  const std::string ok = poster("echo", "Authorization: Bearer " + kJeton + "\r\n", R"({"page":1})");
  EXPECT_EQ(corpsDe(ok), R"({"ok":true,"resultat":{"page":1}})");
  EXPECT_EQ(ligneStatut(echanger(port_, "GET / HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST_F(PontHoteReel, EcouteSeulementSur127001) {
  // 127.0.0.2 reaches this machine too, but only a listener on every address answers there.
  EXPECT_THROW((tests::ClientBrut{port_, "127.0.0.2"}), std::system_error);
}

TEST_F(PontHoteReel, ArretPuisRedemarrage) {
  pont_.arreter();
  // After arreter, nothing listens and connecting throws. demarrer with the old port binds it
  // again and returns it.
  EXPECT_THROW(tests::ClientBrut{port_}, std::system_error);
  const std::uint16_t port = pont_.demarrer(port_);
  EXPECT_EQ(port, port_);
  EXPECT_EQ(ligneStatut(echanger(port, "GET / HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

}  // namespace
}  // namespace velorin::server
