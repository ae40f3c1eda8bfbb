/*
 * Tests a file server that answers front-end paths from a source of files (here an in-memory
 * table): which paths get the entry document, which get a file with its content type, and which
 * are refused with 404. When the marking option is on, the entry document served for a route gets
 * a marker tag before each "</head>". marquerDocument is checked alone for that insertion,
 * typeContenu for the extension table, and the fallback to a "../dist" folder on disk only when it
 * is asked for.
 */
#include "server/fichiers/serveur_fichiers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/server/support/source_memoire.hpp"
#include "tests/support/dossier_temporaire.hpp"

namespace velorin::server {
namespace {

constexpr std::string_view kMarqueur = R"(<meta name="tavrix-wifi-host" content="1" />)";
const std::string kIndex = "<html><head><title>T</title></head><body></body></html>";

// "/a..b.js" is in the table so that the refusal of any path with two dots shows even for a file
// that exists; "/assets/app.JS" carries an uppercase extension.
tests::SourceMemoire frontEnd() {
  return tests::SourceMemoire{{"/index.html", kIndex},
                              {"/assets/app.JS", "js"},
                              {"/favicon.svg", "<svg/>"},
                              {"/icones/a b.svg", "espace"},
                              {"/a..b.js", "points"}};
}

TEST(FichiersFrontEnd, DocumentDEntreeMarqueSeulementPourLeWifi) {
  const auto source = frontEnd();
  const ServeurFichiers wifi(source, {.marquerEntree = true});
  const ServeurFichiers hote(source);
  const std::string marque =
      "<html><head><title>T</title>" + std::string(kMarqueur) + "</head><body></body></html>";
  // None of these paths names a file in the table, not even the API path or the one under a
  // segment with one dot, so each is a route: the Wi-Fi server sends the marked document, the host
  // server built without options the plain one.
  for (std::string_view chemin : {"/", "/rejoindre-equipe", "/rejoindre-equipe/123456", "/clients",
                                  "/a.b/clients", "/api/wifi/login"}) {
    const ReponseHttp r = wifi.servir(chemin);
    EXPECT_EQ(r.statut, 200) << chemin;
    EXPECT_EQ(r.typeContenu, "text/html; charset=utf-8");
    EXPECT_EQ(r.corps, marque) << chemin;
    EXPECT_EQ(hote.servir(chemin).corps, kIndex) << chemin;
  }
  // Asked by its own name it is a plain file, never marked.
  EXPECT_EQ(wifi.servir("/index.html").corps, kIndex);
  EXPECT_EQ(wifi.servir("/index.html").typeContenu, "text/html; charset=utf-8");
}

TEST(FichiersFrontEnd, Marquage) {
  // With no "</head>" the marker goes at the very start; every "</head>" gets its own; the invalid
  // byte 0xFF comes out as the UTF-8 replacement character; "</HEAD>" in capitals is not matched.
  EXPECT_EQ(marquerDocument("<p>sans tête</p>"), std::string(kMarqueur) + "<p>sans tête</p>");
  EXPECT_EQ(marquerDocument("a</head>b</head>"),
            "a" + std::string(kMarqueur) + "</head>b" + std::string(kMarqueur) + "</head>");
  EXPECT_EQ(marquerDocument("\xFF</head>"), "\xEF\xBF\xBD" + std::string(kMarqueur) + "</head>");
  EXPECT_EQ(marquerDocument("</HEAD>"), std::string(kMarqueur) + "</HEAD>");  // exact spelling only
}

TEST(FichiersFrontEnd, FichiersEtRefus) {
  const auto source = frontEnd();
  const ServeurFichiers fichiers(source, {.marquerEntree = true});
  struct Cas {
    std::string_view chemin;
    int statut;
    std::string_view type, corps;
  };
  // Each case gives a path, its status, content type and body; a path with ".." anywhere is
  // refused even when the table holds the file or a route would have matched.
  const Cas cas[] = {
      {"/assets/app.JS", 200, "application/javascript; charset=utf-8", "js"},
      {"//favicon.svg", 200, "image/svg+xml", "<svg/>"},  // every leading "/" removed
      {"/icones/a b.svg", 200, "image/svg+xml", "espace"},
      {"/icon-256.png", 404, "text/plain", "Not Found"},
      {"/assets/../index.html", 404, "text/plain", "Not Found"},
      {"/a..b.js", 404, "text/plain", "Not Found"},       // two dots anywhere, even in a file the table holds
      {"/x/../y", 404, "text/plain", "Not Found"},        // even where a route would get the entry document
      {"/a..b/clients", 404, "text/plain", "Not Found"},  // even inside a segment that does not climb
  };
  for (const Cas& c : cas) {
    const ReponseHttp r = fichiers.servir(c.chemin);
    EXPECT_EQ(r.statut, c.statut) << c.chemin;
    EXPECT_EQ(r.typeContenu, c.type) << c.chemin;
    EXPECT_EQ(r.corps, c.corps) << c.chemin;
  }
  // A source with no index.html gives a route a 404 that names the missing document, not an empty
  // page.
  const tests::SourceMemoire vide{};
  const ReponseHttp sansIndex = ServeurFichiers(vide, {.marquerEntree = true}).servir("/");
  EXPECT_EQ(sansIndex.statut, 404);
  EXPECT_EQ(sansIndex.typeContenu, "text/plain");
  EXPECT_EQ(sansIndex.corps, "index.html introuvable");
}

TEST(FichiersFrontEnd, TypesDeContenu) {
  struct Cas {
    std::string_view chemin, type;
  };
  // Case is ignored for listed extensions (".Css", ".JPEG"), but ".htm", ".ttf" and ".gz" are not
  // listed; a dot in a folder name gives no type, so the extension comes from the last segment.
  const Cas cas[] = {
      {"a.html", "text/html; charset=utf-8"},
      {"a.HTM", "application/octet-stream"},
      {"a.js", "application/javascript; charset=utf-8"},
      {"a.mjs", "application/javascript; charset=utf-8"},
      {"a.Css", "text/css; charset=utf-8"},
      {"a.svg", "image/svg+xml"},
      {"a.png", "image/png"},
      {"a.jpg", "image/jpeg"},
      {"a.JPEG", "image/jpeg"},
      {"a.json", "application/json; charset=utf-8"},
      {"a.woff2", "font/woff2"},
      {"a.ico", "image/x-icon"},
      {"a.ttf", "application/octet-stream"},
      {"a.tar.gz", "application/octet-stream"},
      {"dossier.js/fichier", "application/octet-stream"},
  };
  for (const Cas& c : cas) EXPECT_EQ(typeContenu(c.chemin), c.type) << c.chemin;
}

// Development trees only: "../dist" beside the working directory completes the source.
TEST(FichiersFrontEnd, SecoursDistSeulementSurDemande) {
  // The working directory "travail" has "dist" beside it and secret.txt one level above dist, so
  // "../dist" finds dist and "/../secret.txt" would reach the secret if climbing out were allowed.
  const velorin::tests::DossierTemporaire dossier;
  std::filesystem::create_directories(dossier.chemin() / "travail");
  std::filesystem::create_directories(dossier.chemin() / "dist" / "assets");
  std::ofstream(dossier.chemin() / "dist" / "index.html") << "<head></head>disque";
  std::ofstream(dossier.chemin() / "dist" / "assets" / "x.css") << "css";
  std::ofstream(dossier.chemin() / "secret.txt") << "secret";
  // The working directory belongs to the whole process; it is put back at the end so later tests
  // see the original.
  const auto avant = std::filesystem::current_path();
  std::filesystem::current_path(dossier.chemin() / "travail");

  const tests::SourceMemoire vide{};
  const ServeurFichiers sans(vide);
  const ServeurFichiers avec(vide, {.secoursDist = true});
  EXPECT_EQ(sans.servir("/assets/x.css").statut, 404);
  EXPECT_EQ(sans.servir("/").corps, "index.html introuvable");
  EXPECT_EQ(avec.servir("/assets/x.css").corps, "css");
  EXPECT_EQ(avec.servir("/").corps, "<head></head>disque");
  EXPECT_EQ(avec.servir("/../secret.txt").statut, 404);
  // SourceDossier refuses the climb by itself, not only behind the server's check of the path.
  EXPECT_EQ(SourceDossier("../dist").lire("/../secret.txt"), std::nullopt);
  EXPECT_EQ(SourceDossier("../dist").lire("/assets/x.css"), "css");
  // Without the check the system would read x.css, cut at the NUL.
  EXPECT_EQ(SourceDossier("../dist").lire(std::string_view("/assets/x.css\0.png", 18)), std::nullopt);
  EXPECT_EQ(avec.servir("/assets").corps, "<head></head>disque");  // a folder is a route of the page

  std::filesystem::current_path(avant);
}

}  // namespace
}  // namespace velorin::server
