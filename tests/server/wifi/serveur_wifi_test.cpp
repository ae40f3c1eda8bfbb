/*
 * Starts the real Wi-Fi server on a random port, over a test store seeded with one active manager
 * account. Each test first logs in over the wire to get a bearer token. Tests then send raw HTTP
 * bytes through ClientBrut and check the status line, the JSON error and the common headers.
 * Body-size limits, the Content-Type rule, the Host check and the refusal of chunked bodies are
 * all decided from the headers. This lets huge announced bodies be tested without sending them.
 */
#include "server/wifi/serveur_wifi.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "server/http/requete.hpp"
#include "server/wifi/routes_wifi.hpp"
#include "tests/core/store/magasin_de_test.hpp"
#include "tests/server/support/client_brut.hpp"
#include "tests/server/support/source_memoire.hpp"

namespace velorin::tests {
namespace {

using namespace std::chrono_literals;
using server::tests::ClientBrut;
using server::tests::corpsDe;
using server::tests::ligneStatut;

// The store keeps these fixed 64-character hash texts, and identifiants() sends the same texts, so
// the login matches without computing any hash.
const std::string kPin(64, 'a');
const std::string kMdp(64, 'b');

std::uint16_t portAuHasard() {
  std::random_device alea;
  // Picks a port from 20000 to 49999. If the port is already taken, demarrer fails and the
  // assertion in SetUp stops the test.
  return static_cast<std::uint16_t>(20'000 + alea() % 30'000);
}

// The real Wi-Fi listener on a real store, with one collaborator whose hashes are fixed texts.
class ServeurWifiReel : public MagasinTest {
 protected:
  void SetUp() override {
    MagasinTest::SetUp();
    // The only account in the store, which the login in SetUp relies on: identifier gerant,
    // active, with hashes equal to kPin and kMdp.
    ASSERT_TRUE(magasin()
                    .ecrireEnregistrement(TableSimple::comptes, {{"id", "g"},
                                                                 {"identifiant", "gerant"},
                                                                 {"role", "gestionnaire"},
                                                                 {"sel_hex", "00ff"},
                                                                 {"actif", true},
                                                                 {"pin_hash_hex", kPin},
                                                                 {"mot_de_passe_hash_hex", kMdp}})
                    .ok());
    // Built before the server, because the server is constructed from source_ and this
    // collaboration.
    collaboration_ = std::make_unique<collab::CollaborationWifi>(magasin(), *horloge_);
    serveur_ = std::make_unique<server::ServeurWifi>(source_, *collaboration_);
    auto ecoute = serveur_->demarrer(portAuHasard());
    ASSERT_TRUE(ecoute.ok()) << ecoute.message();
    // The port is read back from the listener's result, not taken from the requested value.
    port_ = ecoute.valeur().port;
    // Logs in once through a real connection; every request that needs a session reuses this token
    // through session().
    const std::string login = echanger(poster("/api/wifi/login", identifiants()));
    jeton_ = Json::parse(corpsDe(login)).value("token", "");
    ASSERT_FALSE(jeton_.empty()) << login;
  }
  // Stops the listener first, while the collaboration and store it was built from still exist.
  void TearDown() override { serveur_.reset(); }

  static std::string identifiants() {
    return Json{{"identifiant", "gerant"}, {"pin_hash_hex", kPin}, {"mot_de_passe_hash_hex", kMdp}}.dump();
  }

  // A POST as the phone's page sends it, the body announced at `longueur` (its own by default).
  static std::string poster(const std::string& chemin, const std::string& corps,
                            const std::string& entetes = "",
                            std::optional<std::size_t> longueur = std::nullopt) {
    // The Host is a LAN address, so the host check passes. Extra headers go before Content-Length.
    // longueur can announce more bytes than corps holds, for limits judged on the header alone.
    return "POST " + chemin + " HTTP/1.1\r\nHost: 192.168.1.20\r\nContent-Type: application/json\r\n" +
           entetes + "Content-Length: " + std::to_string(longueur.value_or(corps.size())) + "\r\n\r\n" +
           corps;
  }
  std::string session() const { return "Authorization: Bearer " + jeton_ + "\r\n"; }

  std::string echanger(const std::string& requete) const {
    ClientBrut client(port_);
    client.envoyer(requete);
    // lire then waits, up to its default of 5 seconds, for the server to close.
    client.fermerEnvoi();  // a refused body's rest is not awaited
    return client.lire();
  }

  server::tests::SourceMemoire source_{{"/index.html", "<html><head></head><body></body></html>"}};
  std::unique_ptr<collab::CollaborationWifi> collaboration_;
  std::unique_ptr<server::ServeurWifi> serveur_;
  std::uint16_t port_ = 0;
  std::string jeton_;
};

// Every limit decided on the header, and the headers every answer carries, refusals included.
TEST_F(ServeurWifiReel, LimitesEtEntetesDeChaqueReponse) {
  const std::string connexion = "/api/wifi/login";
  const std::string mutation = "/api/wifi/mutate";
  const std::string document = "/api/wifi/document";
  std::string lignes = "[";
  // i runs from 0 to the maximum inclusive, which builds kLignesMaxDocumentWifi + 1 rows, one over
  // the limit.
  for (std::size_t i = 0; i <= server::kLignesMaxDocumentWifi; ++i) lignes += i ? ",[\"x\"]" : "[\"x\"]";
  lignes += "]";
  struct Cas {
    std::string nom;
    std::string requete;
    std::string statut;
    std::string erreur;  // "" when the answer is no refusal of these limits
  };
  // Worked limits: 16384 spaces plus "{}" is 16386 bytes, two over 16 KiB, so it is refused with
  // 413. 16382 spaces plus "{}" is exactly 16384 bytes, so it is accepted and passed to the route.
  // Login and rejoindre allow 16 KiB, mutate 4 MiB and document 32 MiB. Without a session, mutate
  // answers 401 before its size is judged. Logout needs neither a body nor a type.
  const std::vector<Cas> cas = {
      {"page d'entrée", "GET / HTTP/1.1\r\nHost: 192.168.1.20:47820\r\n\r\n", "HTTP/1.1 200 OK", ""},
      {"info", "GET /api/wifi/info HTTP/1.1\r\nHost: [fe80::1]:47820\r\n\r\n", "HTTP/1.1 200 OK", ""},
      {"connexion", poster(connexion, identifiants()), "HTTP/1.1 200 OK", ""},
      {"connexion de 16 Kio + 2", poster(connexion, std::string(16'384, ' ') + "{}"),
       "HTTP/1.1 413 Content Too Large", "Requête trop volumineuse : 16 Kio au plus."},
      // Read and judged by the route: no such account.
      {"connexion de 16 Kio", poster(connexion, std::string(16'384 - 2, ' ') + "{}"),
       "HTTP/1.1 401 Unauthorized", ""},
      {"connexion annoncée de 4 Mio, jamais lue", poster(connexion, "", "", 4'194'304),
       "HTTP/1.1 413 Content Too Large", "Requête trop volumineuse : 16 Kio au plus."},
      {"invitation annoncée de 16 Kio + 1", poster("/api/wifi/rejoindre", "", "", 16'385),
       "HTTP/1.1 413 Content Too Large", "Requête trop volumineuse : 16 Kio au plus."},
      {"mutation de 4 Mio sans session, jamais lue", poster(mutation, "", "", 4'194'304),
       "HTTP/1.1 401 Unauthorized", ""},
      {"mutation de 4 Mio + 1 d'une session", poster(mutation, "", session(), 4'194'305),
       "HTTP/1.1 413 Content Too Large", "Requête trop volumineuse : 4 Mio au plus."},
      {"document de 32 Mio + 1 d'une session", poster(document, "", session(), 33'554'433),
       "HTTP/1.1 413 Content Too Large", "Requête trop volumineuse : 32 Mio au plus."},
      {"document d'une ligne de trop",
       poster(document, R"({"nom_fichier":"etat.pdf","requete":{"lignes":)" + lignes + "}}", session()),
       "HTTP/1.1 400 Bad Request",
       "Document trop long pour le Wi-Fi : 2 000 lignes au plus ; réduisez la sélection ou imprimez-le sur "
       "l'appareil maître."},
      {"formulaire en texte d'un autre site",
       "POST /api/wifi/login HTTP/1.1\r\nHost: 192.168.1.20\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(identifiants().size()) + "\r\n\r\n" + identifiants(),
       "HTTP/1.1 415 Unsupported Media Type",
       "Requête refusée : le corps doit être envoyé en JSON (application/json)."},
      {"corps sans type", "POST /api/wifi/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
       "HTTP/1.1 415 Unsupported Media Type",
       "Requête refusée : le corps doit être envoyé en JSON (application/json)."},
      {"nom d'un autre site sur la page", "GET / HTTP/1.1\r\nHost: attaquant.example:47820\r\n\r\n",
       "HTTP/1.1 421 Misdirected Request",
       "Adresse non reconnue : ouvrez l'adresse affichée sur l'appareil maître."},
      {"nom d'un autre site sur l'info", "GET /api/wifi/info HTTP/1.1\r\nHost: attaquant.example\r\n\r\n",
       "HTTP/1.1 421 Misdirected Request",
       "Adresse non reconnue : ouvrez l'adresse affichée sur l'appareil maître."},
      {"corps découpé",
       "POST /api/wifi/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       "HTTP/1.1 411 Length Required",
       "Requête refusée : le corps doit être envoyé d'un seul tenant, annoncé par sa longueur."},
      {"déconnexion sans corps ni type", "POST /api/wifi/logout HTTP/1.1\r\n" + session() + "\r\n",
       "HTTP/1.1 200 OK", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case uses a fresh connection, so one refusal cannot affect the next case.
    const std::string recu = echanger(c.requete);
    EXPECT_EQ(ligneStatut(recu), c.statut);
    if (!c.erreur.empty()) EXPECT_EQ(Json::parse(corpsDe(recu)).value("erreur", ""), c.erreur);
    // Keeps the header block up to and including the CRLF of the last header, so each required
    // header can be searched for with CRLF on both sides.
    const std::string entete = recu.substr(0, recu.find("\r\n\r\n") + 2);
    // Every answer, refusals included, must carry each name and value from entetesWifi exactly.
    for (const auto& [nom, valeur] : server::entetesWifi())
      EXPECT_NE(entete.find("\r\n" + nom + ": " + valeur + "\r\n"), std::string::npos) << nom;
  }
  // Only the first entry of entetesWifi is checked for frame-ancestors 'none'.
  const std::string politique = server::entetesWifi().front().second;
  EXPECT_NE(politique.find("frame-ancestors 'none'"), std::string::npos);
}

}  // namespace
}  // namespace velorin::tests
