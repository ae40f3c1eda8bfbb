/*
 * Tests routesHote and controleHote directly, without sockets. routesHote takes a command handler
 * and the expected token and returns a RoutesApi. It passes POST /api/hote/<command> to the
 * handler with the command name and body once the token matches, gives 405 for other methods on
 * those paths and nullopt elsewhere. controleHote gives the same refusals from the header alone,
 * so a request can be refused before its body is read.
 */
#include "server/pont_hote/routes_hote.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace velorin::server {
namespace {

constexpr std::string_view kJeton = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Records each handler call, proving no call happens before the token is accepted.
struct Appel {
  std::string commande, corps;
};

// longueurContenu is set to the body length, as for a parsed request whose body has been read.
RequeteHttp requete(std::string methode, std::string chemin, std::string jeton, std::string corps = "") {
  RequeteHttp r;
  r.methode = std::move(methode);
  r.chemin = std::move(chemin);
  r.jeton = std::move(jeton);
  r.corps = std::move(corps);
  r.longueurContenu = r.corps.size();
  return r;
}

TEST(RoutesHote, JetonExigeAvantToutAppel) {
  std::vector<Appel> appels;
  const RoutesApi routes = routesHote(
      [&](std::string_view commande, std::string_view corps) {
        appels.push_back({std::string(commande), std::string(corps)});
        return ReponseCommande{commande == "inconnue" ? 404 : 200, R"({"ok":true,"resultat":1})"};
      },
      std::string(kJeton));

  // Refused tokens: an empty one, a wrong word, the right token plus one character, and a
  // same-length string that differs from it.
  for (const std::string& jeton :
       {std::string(), std::string("faux"), std::string(kJeton) + "0", std::string(kJeton.substr(1)) + "1"}) {
    const auto r = routes(requete("POST", "/api/hote/lire_table", jeton));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->statut, 401);
    EXPECT_EQ(r->typeContenu, "application/json; charset=utf-8");
    const auto corps = nlohmann::json::parse(r->corps);
    EXPECT_EQ(corps["ok"], false);
    EXPECT_FALSE(corps["erreur"].get<std::string>().empty());
  }
  EXPECT_TRUE(appels.empty());

  const auto ok = routes(requete("POST", "/api/hote/lire_table", std::string(kJeton), R"({"table":"x"})"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->statut, 200);
  EXPECT_EQ(ok->typeContenu, "application/json; charset=utf-8");
  EXPECT_EQ(ok->corps, R"({"ok":true,"resultat":1})");
  // The handler's status passes through unchanged, and both accepted calls were recorded in order.
  EXPECT_EQ(routes(requete("POST", "/api/hote/inconnue", std::string(kJeton)))->statut, 404);
  ASSERT_EQ(appels.size(), 2u);
  EXPECT_EQ(appels[0].commande, "lire_table");
  EXPECT_EQ(appels[0].corps, R"({"table":"x"})");
}

TEST(RoutesHote, AutresMethodesEtAutresChemins) {
  const RoutesApi routes = routesHote([](auto, auto) { return ReponseCommande{}; }, std::string(kJeton));
  for (const char* methode : {"GET", "HEAD", "PUT", "DELETE"}) {
    const auto r = routes(requete(methode, "/api/hote/lire_table", std::string(kJeton)));
    ASSERT_TRUE(r) << methode;
    EXPECT_EQ(r->statut, 405);
    EXPECT_EQ(r->corps, "Method Not Allowed");
  }
  // The bare root, /api/hote with no command, and other API prefixes are not these routes'
  // business and give nullopt.
  EXPECT_FALSE(routes(requete("GET", "/", "")));
  EXPECT_FALSE(routes(requete("POST", "/api/hote", std::string(kJeton))));
  EXPECT_FALSE(routes(requete("GET", "/api/wifi/info", "")));
}

// On the header alone, the listener's check gives exactly the routes' refusal, and lets through
// what the routes would accept or what is not theirs (OPTIONS is answered for every path).
TEST(RoutesHote, LeControleDeLEnteteRefuseCommeLesRoutes) {
  const RoutesApi routes = routesHote(
      [](auto, auto) {
        return ReponseCommande{200, "{}"};
      },
      std::string(kJeton));
  // Each refused request must get the same status and body from controle as from the routes, so an
  // early refusal reads exactly like a late one.
  const ControleEntete controle = controleHote(std::string(kJeton));
  const std::vector<RequeteHttp> refusees = {requete("POST", "/api/hote/lire_table", ""),
                                             requete("POST", "/api/hote/lire_table", "faux"),
                                             requete("PUT", "/api/hote/lire_table", std::string(kJeton))};
  for (const RequeteHttp& r : refusees) {
    const auto refus = controle(r);
    ASSERT_TRUE(refus) << r.methode << " " << r.jeton;
    EXPECT_EQ(refus->statut, routes(r)->statut);
    EXPECT_EQ(refus->corps, routes(r)->corps);
  }
  for (const RequeteHttp& r :
       {requete("POST", "/api/hote/lire_table", std::string(kJeton)), requete("OPTIONS", "/api/hote/x", ""),
        requete("GET", "/index.html", ""), requete("POST", "/", "")})
    EXPECT_FALSE(controle(r)) << r.methode << " " << r.chemin;
}

// An empty expected token never matches, not even an empty presented one, so with no token set no
// command runs.
TEST(RoutesHote, JetonVideNAutoriseRien) {
  const RoutesApi routes = routesHote([](auto, auto) { return ReponseCommande{}; }, "");
  EXPECT_EQ(routes(requete("POST", "/api/hote/x", ""))->statut, 401);
  EXPECT_FALSE(jetonsEgaux("", ""));
  EXPECT_TRUE(jetonsEgaux("abc", "abc"));
  EXPECT_FALSE(jetonsEgaux("abc", "abd"));
  EXPECT_FALSE(jetonsEgaux("abc", "abcd"));
}

}  // namespace
}  // namespace velorin::server
