/*
 * Checks the order in which Routeur answers. OPTIONS gets 204 on any path, then the API routes
 * function is tried, then ServeurFichiers serves GET and HEAD, and anything left gets 405. A route
 * that returns nullopt lets the request fall through, so GET /api/wifi/login gets the page.
 */
#include "server/http/routeur.hpp"

#include <gtest/gtest.h>

#include "tests/server/support/source_memoire.hpp"

namespace velorin::server {
namespace {

// Only the method and path are set; every other request field keeps its default.
RequeteHttp requete(std::string methode, std::string chemin) {
  RequeteHttp r;
  r.methode = std::move(methode);
  r.chemin = std::move(chemin);
  return r;
}

TEST(Routage, OrdreOptionsApiFichiersRefus) {
  // index.html is the only file, and the router returns it both for / and for the unmatched GET on
  // /api/wifi/login.
  const tests::SourceMemoire source{{"/index.html", "<head></head>"}};
  // A route of the kind the Wi-Fi API adds: exact path and method, else not its business.
  const Routeur routeur(ServeurFichiers(source), [](const RequeteHttp& r) -> std::optional<ReponseHttp> {
    if (r.methode == "POST" && r.chemin == "/api/wifi/login") return reponseJson(200, "{}");
    return std::nullopt;
  });
  struct Cas {
    std::string_view methode, chemin;
    int statut;
    std::string_view type, corps;
  };
  const Cas cas[] = {
      {"OPTIONS", "/api/wifi/mutate", 204, "text/plain", ""},
      {"OPTIONS", "/api/wifi/login", 204, "text/plain", ""},
      {"POST", "/api/wifi/login", 200, "application/json; charset=utf-8", "{}"},
      {"GET", "/api/wifi/login", 200, "text/html; charset=utf-8", "<head></head>"},
      {"HEAD", "/", 200, "text/html; charset=utf-8", "<head></head>"},  // the body goes with HEAD too
      {"PUT", "/", 405, "text/plain", "Method Not Allowed"},
      {"POST", "/index.html", 405, "text/plain", "Method Not Allowed"},
      {"DELETE", "/api/wifi/login", 405, "text/plain", "Method Not Allowed"},
  };
  for (const Cas& c : cas) {
    const ReponseHttp r = routeur.traiter(requete(std::string(c.methode), std::string(c.chemin)));
    EXPECT_EQ(r.statut, c.statut) << c.methode << ' ' << c.chemin;
    EXPECT_EQ(r.typeContenu, c.type) << c.methode << ' ' << c.chemin;
    EXPECT_EQ(r.corps, c.corps) << c.methode << ' ' << c.chemin;
  }
}

}  // namespace
}  // namespace velorin::server
