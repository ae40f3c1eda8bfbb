/*
 * Pins the exact bytes serialiser writes for responses built by reponseTexte, reponseJson and
 * reponseErreurJson, the reason phrases raisonStatut gives, and how dispositionPieceJointe quotes
 * attachment names. The header order is fixed: Content-Type, then Content-Disposition when set,
 * then Content-Length, Cache-Control: no-store and Connection: close, and last any extra headers
 * passed to serialiser. The 413 body states the body cap in Mio or Kio.
 */
#include "server/http/reponse.hpp"

#include <gtest/gtest.h>

namespace velorin::server {
namespace {

TEST(ReponseHttp, OctetsExacts) {
  EXPECT_EQ(serialiser(reponseTexte(405, "Method Not Allowed")),
            "HTTP/1.1 405 Method Not Allowed\r\n"
            "Content-Type: text/plain\r\n"
            "Content-Length: 18\r\n"
            "Cache-Control: no-store\r\n"
            "Connection: close\r\n"
            "\r\n"
            "Method Not Allowed");
  // A 204 still carries Content-Length: 0 and the same fixed headers, and nothing follows the
  // blank line.
  EXPECT_EQ(serialiser(reponseTexte(204, "")),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");
  // The length counts bytes, not characters.
  EXPECT_NE(serialiser(reponseJson(200, "\"\xC3\xA9\"")).find("Content-Length: 4\r\n"), std::string::npos);
  // The listener's own headers come last, in their order.
  EXPECT_EQ(
      serialiser(reponseTexte(200, "a"), {{"X-Content-Type-Options", "nosniff"}, {"X-Un", "1"}}),
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n"
      "Cache-Control: no-store\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\nX-Un: 1\r\n\r\na");
}

TEST(ReponseHttp, PieceJointeNommeeDeuxFoisSansRienCasserDansLEntete) {
  const struct {
    const char* nom;
    const char* attendu;
  } cas[] = {
      {"etat-liste.pdf", R"(attachment; filename="etat-liste.pdf"; filename*=UTF-8''etat-liste.pdf)"},
      {"devis 2026.pdf", R"(attachment; filename="devis 2026.pdf"; filename*=UTF-8''devis%202026.pdf)"},
      // Quotes, backslashes, line breaks and UTF-8 never reach the header as they are.
      {"a\"b\\c\r\nX: y.pdf",
       R"(attachment; filename="a_b_c__X: y.pdf"; filename*=UTF-8''a%22b%5Cc%0D%0AX%3A%20y.pdf)"},
      {"\xC3\xA9t\xC3\xA9.pdf", R"(attachment; filename="__t__.pdf"; filename*=UTF-8''%C3%A9t%C3%A9.pdf)"},
  };
  // The quoted filename turns each quote, backslash, CR, LF and non-ASCII byte into an underscore,
  // so a two-byte character gives two underscores. filename* percent-encodes the raw bytes
  // instead, including the colon and space that the quoted form keeps.
  for (const auto& c : cas) EXPECT_EQ(dispositionPieceJointe(c.nom), c.attendu) << c.nom;

  // The fourth aggregate field takes the disposition value, and serialiser places it right after
  // Content-Type and before Content-Length.
  ReponseHttp pdf{200, std::string(kTypePdf), "%PDF", dispositionPieceJointe("a.pdf")};
  EXPECT_EQ(serialiser(pdf),
            "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\n"
            "Content-Disposition: attachment; filename=\"a.pdf\"; filename*=UTF-8''a.pdf\r\n"
            "Content-Length: 4\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n%PDF");
}

TEST(ReponseHttp, Raisons) {
  struct Cas {
    int statut;
    std::string_view raison;
  };
  // Statuses missing from the table, such as 201 or 302, get the 500 reason phrase instead of
  // their own.
  const Cas cas[] = {{200, "OK"},
                     {204, "No Content"},
                     {400, "Bad Request"},
                     {401, "Unauthorized"},
                     {403, "Forbidden"},
                     {404, "Not Found"},
                     {405, "Method Not Allowed"},
                     {408, "Request Timeout"},
                     {409, "Conflict"},
                     {411, "Length Required"},
                     {413, "Content Too Large"},
                     {415, "Unsupported Media Type"},
                     {421, "Misdirected Request"},
                     {503, "Service Unavailable"},
                     {500, "Internal Server Error"},
                     {201, "Internal Server Error"},
                     {302, "Internal Server Error"}};
  for (const Cas& c : cas) EXPECT_EQ(raisonStatut(c.statut), c.raison) << c.statut;
}

TEST(ReponseHttp, ErreurJsonCompacteEnFrancais) {
  // The quotes inside the message stay escaped in a compact body that has no spaces between
  // members.
  const ReponseHttp reponse = reponseErreurJson(401, "Jeton \"absent\".");
  EXPECT_EQ(reponse.statut, 401);
  EXPECT_EQ(reponse.typeContenu, "application/json; charset=utf-8");
  EXPECT_EQ(reponse.corps, R"({"ok":false,"erreur":"Jeton \"absent\"."})");
}

// 4'194'304 is 4 × 1'048'576 and reads 4 Mio, 33'554'432 is 32 × 1'048'576 and reads 32 Mio, and
// 16'384 is 16 × 1'024 and reads 16 Kio.
TEST(ReponseHttp, PlafondDuCorpsDansSonUnite) {
  const struct {
    std::size_t plafond;
    const char* corps;
  } cas[] = {
      {4'194'304, R"({"ok":false,"erreur":"Requête trop volumineuse : 4 Mio au plus."})"},
      {33'554'432, R"({"ok":false,"erreur":"Requête trop volumineuse : 32 Mio au plus."})"},
      {16'384, R"({"ok":false,"erreur":"Requête trop volumineuse : 16 Kio au plus."})"},
  };
  for (const auto& c : cas) {
    const ReponseHttp reponse = reponseTropVolumineuse(c.plafond);
    EXPECT_EQ(reponse.statut, 413);
    EXPECT_EQ(reponse.corps, c.corps) << c.plafond;
  }
}

}  // namespace
}  // namespace velorin::server
