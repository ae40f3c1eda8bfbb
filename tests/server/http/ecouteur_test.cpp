#include "server/http/ecouteur.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/server/support/client_brut.hpp"

namespace velorin::server {
namespace {

using namespace std::chrono_literals;
using tests::ClientBrut;
using tests::corpsDe;
using tests::echanger;
using tests::ligneStatut;

// A listener whose route echoes what it received: "<METHOD> <path> <body length>".
class EcouteurEcho : public ::testing::Test {
 protected:
  void demarrer(OptionsEcouteur options = {}) {
    ecouteur_ = std::make_unique<EcouteurHttp>(
        [this](const RequeteHttp& r) {
          if (r.chemin == "/panne") throw std::runtime_error("panne");
          std::lock_guard verrou(verrou_);
          recues_.push_back(r);
          return reponseTexte(200, r.methode + " " + r.chemin + " " + std::to_string(r.corps.size()));
        },
        options);
    port_ = ecouteur_->demarrer("127.0.0.1", 0);
  }
  std::size_t nombreRecues() {
    std::lock_guard verrou(verrou_);
    return recues_.size();
  }

  std::mutex verrou_;
  std::vector<RequeteHttp> recues_;
  std::unique_ptr<EcouteurHttp> ecouteur_;
  std::uint16_t port_ = 0;
};

TEST_F(EcouteurEcho, UneSeuleRequeteParConnexion) {
  demarrer();
  bool ferme = false;
  ClientBrut client(port_);
  client.envoyer("GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n");
  const std::string recu = client.lire(5s, &ferme);
  EXPECT_TRUE(ferme);
  EXPECT_EQ(recu,
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 8\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\nGET /a 0");
  EXPECT_EQ(nombreRecues(), 1u);
}

TEST_F(EcouteurEcho, EnteteTropLongOuMalformeFermeSansReponse) {
  demarrer();
  const std::string debut = "GET / HTTP/1.1\r\nX: ";
  const auto entete = [&](std::size_t taille) {
    return debut + std::string(taille - debut.size() - 4, 'a') + "\r\n\r\n";
  };
  EXPECT_EQ(ligneStatut(echanger(port_, entete(65'535))), "HTTP/1.1 200 OK");
  for (const std::string& requete :
       {entete(65'536), debut + std::string(70'000, 'a'), std::string("BONJOUR\r\n\r\n")}) {
    bool ferme = false;
    ClientBrut client(port_);
    client.envoyer(requete);
    EXPECT_EQ(client.lire(5s, &ferme), "") << requete.size();
    EXPECT_TRUE(ferme);
  }
  EXPECT_EQ(nombreRecues(), 1u);
}

TEST_F(EcouteurEcho, CorpsLuJusquaSaLongueurEtPlafonne) {
  demarrer();
  {
    // In several pieces, the last one arriving later.
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\ncontent-length: 10000\r\n\r\n" + std::string(6000, 'b'));
    std::this_thread::sleep_for(50ms);
    client.envoyer(std::string(4000, 'b') + "en trop");
    EXPECT_EQ(corpsDe(client.lire()), "POST /x 10000");
  }
  {
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\nContent-Length: " + std::to_string(kTailleMaxCorps) + "\r\n\r\n");
    client.envoyer(std::string(kTailleMaxCorps, 'c'));
    EXPECT_EQ(corpsDe(client.lire()), "POST /x " + std::to_string(kTailleMaxCorps));
  }
  // One byte over the cap, or a length past 64 bits: 413 on the header alone, the route never
  // asked, and the answer reaches the client even while it is still sending its body.
  for (const std::string longueur :
       {std::to_string(kTailleMaxCorps + 1), std::string("99999999999999999999999")}) {
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\nContent-Length: " + longueur + "\r\n\r\n" +
                   std::string(100'000, 'c'));
    const std::string recu = client.lire();
    EXPECT_EQ(ligneStatut(recu), "HTTP/1.1 413 Content Too Large") << longueur;
    EXPECT_EQ(corpsDe(recu), R"({"ok":false,"erreur":"Requête trop volumineuse : 4 Mio au plus."})");
  }
  EXPECT_EQ(nombreRecues(), 2u);
}

// A listener that allows large bodies gives them time by their size; the cap in its 413 is its own.
TEST_F(EcouteurEcho, LimiteDeCorpsPropreALEcouteur) {
  demarrer(
      {.nombreFils = 2, .delai = 300ms, .limiteCorps = {.tailleMax = 8'388'608, .octetsParSeconde = 1000}});
  {
    // 1,000 bytes at 1,000 per second: 1.3 s in all, so a body sent after 600 ms arrives whole.
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
    std::this_thread::sleep_for(600ms);
    client.envoyer(std::string(1000, 'd'));
    EXPECT_EQ(corpsDe(client.lire()), "POST /x 1000");
  }
  {
    // Its own deadline still ends a body that never comes, unexecuted.
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc");
    EXPECT_EQ(ligneStatut(client.lire(5s)), "HTTP/1.1 408 Request Timeout");
  }
  ClientBrut client(port_);
  client.envoyer("POST /x HTTP/1.1\r\nContent-Length: 8388609\r\n\r\n");
  const std::string recu = client.lire();
  EXPECT_EQ(ligneStatut(recu), "HTTP/1.1 413 Content Too Large");
  EXPECT_EQ(corpsDe(recu), R"({"ok":false,"erreur":"Requête trop volumineuse : 8 Mio au plus."})");
}

TEST_F(EcouteurEcho, EnteteInacheveFermeApresLeDelai) {
  demarrer({.nombreFils = 2, .delai = 300ms});
  bool ferme = false;
  ClientBrut client(port_);
  client.envoyer("GET / HTTP/1.1\r\nHost: x\r\n");
  EXPECT_EQ(client.lire(5s, &ferme), "");
  EXPECT_TRUE(ferme);
  EXPECT_EQ(nombreRecues(), 0u);
}

// The deadline covers the whole request: a byte now and then does not move it.
TEST_F(EcouteurEcho, UnOctetDeTempsEnTempsNeRepoussePasLeDelai) {
  demarrer({.nombreFils = 2, .delai = 300ms});
  ClientBrut entete(port_);
  ClientBrut corps(port_);
  corps.envoyer("POST /x HTTP/1.1\r\nContent-Length: 100\r\n\r\n");
  for (int i = 0; i < 12; ++i) {  // 1.2 s in all, four times the deadline
    entete.envoyer("a");
    corps.envoyer("b");
    std::this_thread::sleep_for(100ms);
  }
  bool ferme = false;
  EXPECT_EQ(entete.lire(5s, &ferme), "");
  EXPECT_TRUE(ferme);
  // The body read ends at the deadline, and what came by then is not executed.
  EXPECT_EQ(ligneStatut(corps.lire()), "HTTP/1.1 408 Request Timeout");
  EXPECT_EQ(nombreRecues(), 0u);
}

// The largest body allowed runs. Its own listener gives it a deadline that a loaded machine (or
// wine's slower sockets) cannot miss, since the short deadlines below are about what is refused.
TEST_F(EcouteurEcho, CorpsDeLaTailleMaximaleExecute) {
  demarrer({.nombreFils = 2, .delai = 20s});
  ClientBrut client(port_);
  client.envoyer("POST /x HTTP/1.1\r\nContent-Length: " + std::to_string(kTailleMaxCorps) + "\r\n\r\n" +
                 std::string(kTailleMaxCorps, 'c'));
  EXPECT_EQ(ligneStatut(client.lire(20s)), "HTTP/1.1 200 OK");
  EXPECT_EQ(nombreRecues(), 1u);
}

// The listener's limits, each played by a real client on a real socket: the status line it
// gets ("" when the connection is closed without an answer) and how many requests the route ran.
TEST_F(EcouteurEcho, LimitesDeLEcouteur) {
  demarrer({.nombreFils = 2, .delai = 400ms, .connexionsParAdresse = 2});
  const auto poster = [](std::size_t longueur) {
    return "POST /x HTTP/1.1\r\nContent-Length: " + std::to_string(longueur) + "\r\n\r\n";
  };
  // Ten bytes a tenth of a second apart, then the rest of the request: the request is whole only
  // long after the deadline, which a deadline moved by each read would let it reach.
  const auto goutteAGoutte = [this](const std::string& debut, const char* octet, const std::string& fin) {
    ClientBrut client(port_);
    client.envoyer(debut);
    for (int i = 0; i < 10; ++i) {
      client.envoyer(octet);
      std::this_thread::sleep_for(100ms);
    }
    client.envoyer(fin);
    return ligneStatut(client.lire());
  };
  struct Cas {
    const char* nom;
    std::function<std::string()> jouer;
    const char* statut;
    std::size_t executees;
  };
  const Cas cas[] = {
      {"un octet de plus que 4 Mio, refusé sur l'en-tête pendant que le corps arrive",
       [&] {
         ClientBrut client(port_);
         client.envoyer(poster(kTailleMaxCorps + 1) + std::string(100'000, 'c'));
         return ligneStatut(client.lire());
       },
       "HTTP/1.1 413 Content Too Large", 0},
      {"corps plus court qu'annoncé, puis fin d'envoi",
       [&] {
         ClientBrut client(port_);
         client.envoyer(poster(10) + "abcd");
         client.fermerEnvoi();
         return ligneStatut(client.lire());
       },
       "HTTP/1.1 400 Bad Request", 0},
      {"corps plus court qu'annoncé jusqu'au délai",
       [&] {
         ClientBrut client(port_);
         client.envoyer(poster(10) + "abcde");
         return ligneStatut(client.lire());
       },
       "HTTP/1.1 408 Request Timeout", 0},
      {"corps découpé",
       [&] {
         ClientBrut client(port_);
         client.envoyer("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n");
         return ligneStatut(client.lire());
       },
       "HTTP/1.1 411 Length Required", 0},
      // One deadline for header and body together: a byte now and then does not move it.
      {"en-tête goutte à goutte", [&] { return goutteAGoutte("GET / HTTP/1.1\r\nX: ", "a", "\r\n\r\n"); }, "",
       0},
      {"corps goutte à goutte", [&] { return goutteAGoutte(poster(11), "b", "b"); },
       "HTTP/1.1 408 Request Timeout", 0},
      {"en-tête puis corps, chacun dans le délai mais pas ensemble",
       [&] {
         ClientBrut client(port_);
         client.envoyer("POST /x HTTP/1.1\r\n");
         std::this_thread::sleep_for(300ms);
         client.envoyer("Content-Length: 3\r\n\r\n");
         std::this_thread::sleep_for(300ms);
         client.envoyer("abc");
         return ligneStatut(client.lire());
       },
       "HTTP/1.1 408 Request Timeout", 0},
      // Two at once from one address, one after the other many times: each closed connection
      // gives its place back.
      {"la place d'une connexion fermée est rendue à son adresse",
       [&] {
         std::string statut;
         for (int i = 0; i < 6; ++i) {
           ClientBrut client(port_, "127.0.0.1", "127.0.0.6");
           client.envoyer("GET /encore HTTP/1.1\r\n\r\n");
           statut = ligneStatut(client.lire());
           if (statut != "HTTP/1.1 200 OK") break;
         }
         return statut;
       },
       "HTTP/1.1 200 OK", 6},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::size_t avant = nombreRecues();
    EXPECT_EQ(c.jouer(), c.statut);
    EXPECT_EQ(nombreRecues() - avant, c.executees);
  }
}

TEST_F(EcouteurEcho, ControleDeLEnteteRepondAvantLeCorpsQuiNEstJamaisLu) {
  demarrer({.controleEntete = [](const RequeteHttp& r) -> std::optional<ReponseHttp> {
    if (r.jeton != "bon") return reponseTexte(401, "refus");
    return std::nullopt;
  }});
  {
    ClientBrut client(port_);
    client.envoyer("POST /x HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n" + std::string(200'000, 'c'));
    const std::string recu = client.lire();
    EXPECT_EQ(ligneStatut(recu), "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(corpsDe(recu), "refus");
  }
  EXPECT_EQ(nombreRecues(), 0u);
  EXPECT_EQ(corpsDe(echanger(port_,
                             "POST /x HTTP/1.1\r\nAuthorization: Bearer bon\r\nContent-Length: 2\r\n\r\nab")),
            "POST /x 2");
}

// Over a cap the connection is closed as soon as accepted, without a byte; a client from
// another address is still served.
TEST_F(EcouteurEcho, PlafondsDeConnexionsParAdresseEtEnTout) {
  demarrer({.delai = 5000ms, .connexionsMax = 4, .connexionsParAdresse = 2});
  const auto refusee = [this](const char* source) {
    ClientBrut client(port_, "127.0.0.1", source);
    bool ferme = false;
    // A refusal closes at once; the bound only leaves a listener slowed by a loaded machine (under
    // ASan, beside other suites) the time to accept the connection it refuses.
    const std::string recu = client.lire(10s, &ferme);
    return recu.empty() && ferme;
  };
  // Connections are accepted in the order they arrive, so those held are counted before the next.
  std::vector<std::unique_ptr<ClientBrut>> lents;
  for (int i = 0; i < 2; ++i) lents.push_back(std::make_unique<ClientBrut>(port_, "127.0.0.1", "127.0.0.2"));
  EXPECT_TRUE(refusee("127.0.0.2"));
  ClientBrut autre(port_, "127.0.0.1", "127.0.0.3");
  autre.envoyer("GET /autre HTTP/1.1\r\n\r\n");
  EXPECT_EQ(corpsDe(autre.lire()), "GET /autre 0");

  for (int i = 0; i < 2; ++i) lents.push_back(std::make_unique<ClientBrut>(port_, "127.0.0.1", "127.0.0.4"));
  EXPECT_TRUE(refusee("127.0.0.5"));  // four held in all

  // Once their clients have gone and the listener has seen it, there is room again.
  lents.clear();
  std::string apres;
  for (int essai = 0; essai < 50 && apres.empty(); ++essai) {
    apres = corpsDe(echanger(port_, "GET /apres HTTP/1.1\r\n\r\n"));
    if (apres.empty()) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(apres, "GET /apres 0");
}

TEST_F(EcouteurEcho, ClientsLentsNeRetiennentPasLesAutres) {
  demarrer({.nombreFils = 1, .delai = 5000ms});
  std::vector<std::unique_ptr<ClientBrut>> lents;
  for (int i = 0; i < 20; ++i) {
    lents.push_back(std::make_unique<ClientBrut>(port_));
    lents.back()->envoyer(i % 2 ? "GET / HT" : "POST /x HTTP/1.1\r\nContent-Length: 50\r\n\r\nab");
  }
  // One worker thread, twenty silent clients: a complete request is still answered at once.
  ClientBrut rapide(port_);
  rapide.envoyer("GET /vite HTTP/1.1\r\n\r\n");
  bool ferme = false;
  EXPECT_EQ(corpsDe(rapide.lire(2s, &ferme)), "GET /vite 0");
  EXPECT_TRUE(ferme);
  EXPECT_EQ(nombreRecues(), 1u);
}

TEST_F(EcouteurEcho, RouteEnPanneDonne500) {
  demarrer();
  const std::string recu = echanger(port_, "GET /panne HTTP/1.1\r\n\r\n");
  EXPECT_EQ(ligneStatut(recu), "HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(ligneStatut(echanger(port_, "GET /ensuite HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST_F(EcouteurEcho, PortPrisPuisLibereALArret) {
  demarrer();
  EXPECT_EQ(ecouteur_->demarrer("127.0.0.1", 0), port_);  // already running: binds nothing

  EcouteurHttp autre([](const RequeteHttp&) { return reponseTexte(200, "autre"); });
  EXPECT_THROW(autre.demarrer("127.0.0.1", port_), std::system_error);
  EXPECT_FALSE(autre.actif());

  ecouteur_->arreter();
  EXPECT_FALSE(ecouteur_->actif());
  ASSERT_EQ(autre.demarrer("127.0.0.1", port_), port_);
  EXPECT_EQ(corpsDe(echanger(port_, "GET / HTTP/1.1\r\n\r\n")), "autre");
}

TEST_F(EcouteurEcho, ArretFinitLesRequetesCommenceesEtFermeLesInactives) {
  demarrer({.nombreFils = 2, .delai = 20s});
  ClientBrut inactif(port_);
  ClientBrut commence(port_);
  commence.envoyer("GET /commencee HTTP/1.1\r\n");
  std::this_thread::sleep_for(200ms);

  const auto debut = std::chrono::steady_clock::now();
  std::thread arret([this] { ecouteur_->arreter(); });
  std::this_thread::sleep_for(200ms);
  commence.envoyer("\r\n");
  EXPECT_EQ(corpsDe(commence.lire()), "GET /commencee 0");
  bool ferme = false;
  EXPECT_EQ(inactif.lire(5s, &ferme), "");
  EXPECT_TRUE(ferme);
  arret.join();
  // The idle connection did not hold the stop for its 20-second receive limit.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 10s);
  EXPECT_THROW(ClientBrut{port_}, std::system_error);
}

// A stop ends at once what owes nothing (a refused body being thrown away), and gives a body
// still arriving `delaiArret`, not the request's whole deadline; that request never runs.
TEST_F(EcouteurEcho, ArretNAttendPasLesCorpsQuiTardent) {
  demarrer({.nombreFils = 2, .delai = 20s, .delaiArret = 300ms, .limiteCorps = {.tailleMax = 10}});
  ClientBrut refuse(port_);
  refuse.envoyer("POST /x HTTP/1.1\r\nContent-Length: 1000\r\n\r\nabc");
  ClientBrut lent(port_);
  lent.envoyer("POST /x HTTP/1.1\r\nContent-Length: 8\r\n\r\nabc");
  EXPECT_EQ(ligneStatut(refuse.lire(1s)), "HTTP/1.1 413 Content Too Large");

  const auto debut = std::chrono::steady_clock::now();
  ecouteur_->arreter();
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 5s);  // against 20 s before
  bool ferme = false;
  EXPECT_EQ(lent.lire(2s, &ferme), "");
  EXPECT_TRUE(ferme);
  EXPECT_EQ(nombreRecues(), 0u);
}

// An answer computed apart runs on the listener's queue of long work, with the request it
// answers: the single worker thread keeps serving meanwhile, and past the queue's bound a
// request is told to come back.
TEST(EcouteurTravauxLongs, LesAutresRequetesPassentEtLAttenteEstBornee) {
  std::promise<void> liberer;
  const std::shared_future<void> libere = liberer.get_future().share();
  EcouteurHttp ecouteur(
      [libere](const RequeteHttp& r) {
        if (r.chemin != "/long") return reponseTexte(200, "vite");
        ReponseHttp differee;
        differee.differee = [libere](const RequeteHttp& requete) {
          libere.wait();
          return reponseTexte(200, "long " + requete.corps);
        };
        return differee;
      },
      {.nombreFils = 1, .travauxLongsMax = 2});
  const std::uint16_t port = ecouteur.demarrer("127.0.0.1", 0);

  std::vector<std::unique_ptr<ClientBrut>> longs;
  for (int i = 0; i < 3; ++i) {  // one under way, two waiting
    longs.push_back(std::make_unique<ClientBrut>(port));
    longs.back()->envoyer("POST /long HTTP/1.1\r\nContent-Length: 1\r\n\r\n" + std::to_string(i));
    std::this_thread::sleep_for(100ms);
  }
  const std::string deTrop = echanger(port, "POST /long HTTP/1.1\r\nContent-Length: 1\r\n\r\n3");
  EXPECT_EQ(ligneStatut(deTrop), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(corpsDe(deTrop),
            R"({"ok":false,"erreur":"Le poste maître est occupé : réessayez dans un instant."})");

  ClientBrut rapide(port);
  rapide.envoyer("GET /vite HTTP/1.1\r\n\r\n");
  EXPECT_EQ(corpsDe(rapide.lire(1s)), "vite");

  liberer.set_value();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(corpsDe(longs[i]->lire()), "long " + std::to_string(i));
}

}  // namespace
}  // namespace velorin::server
