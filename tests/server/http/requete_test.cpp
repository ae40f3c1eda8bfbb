/*
 * Exercises the request-header parsing helpers. finEntete finds where the header ends, and
 * analyserEntete splits the request line and reads the headers it uses. jetonBearer, accepteGzip,
 * longueurContenu and typeJson each read one header value. analyserEntete fills jeton,
 * longueurContenu, hote, typeContenu, accepteGzip and corpsDecoupe, matching header names without
 * regard to case and keeping the last occurrence.
 */
#include "server/http/requete.hpp"

#include <gtest/gtest.h>

namespace velorin::server {
namespace {

TEST(EnteteHttp, FinCherchee) {
  // The result is the offset just past CRLF CRLF: the request line is 14 bytes, plus 4 gives 18,
  // where xyz begins.
  EXPECT_EQ(finEntete("GET / HTTP/1.1\r\n\r\nxyz"), 18u);
  EXPECT_EQ(finEntete("GET / HTTP/1.1\r\n\r"), std::nullopt);
  EXPECT_EQ(finEntete("\r\n"), std::nullopt);
  // Resuming from the previous size minus three still finds a terminator split across pieces.
  EXPECT_EQ(finEntete("ab\r\n\r\n", 1), 6u);
}

TEST(EnteteHttp, LigneDeRequete) {
  struct Cas {
    std::string_view entete;
    std::string_view methode, chemin, query;
  };
  // The method is upper-cased, the path is decoded for percent escapes and plus signs, and the
  // query stays raw, split at the first question mark only.
  const Cas cas[] = {
      {"get /rejoindre-equipe?invite=123456 HTTP/1.1\r\n\r\n", "GET", "/rejoindre-equipe", "invite=123456"},
      {"POST /api/hote/lire_table HTTP/1.1\r\n\r\n", "POST", "/api/hote/lire_table", ""},
      {"GET   /a%20b+c?x=%20&y=+   HTTP/1.1\n\n", "GET", "/a b c", "x=%20&y=+"},  // bare LF, extra blanks
      {"Options /api/wifi/mutate\r\n\r\n", "OPTIONS", "/api/wifi/mutate", ""},    // no version needed
      {"GET /?a?b HTTP/1.1\r\n\r\n", "GET", "/", "a?b"},
  };
  for (const Cas& c : cas) {
    const auto requete = analyserEntete(c.entete);
    ASSERT_TRUE(requete) << c.entete;
    EXPECT_EQ(requete->methode, c.methode);
    EXPECT_EQ(requete->chemin, c.chemin);
    EXPECT_EQ(requete->query, c.query);
  }
  // A method with no path, an empty request line, a blank-only one, or no input at all gives no
  // request.
  for (std::string_view malformee : {"GET\r\n\r\n", "\r\n\r\n", "   \r\nHost: x\r\n\r\n", ""}) {
    EXPECT_FALSE(analyserEntete(malformee)) << malformee;
  }
}

TEST(EnteteHttp, JetonBearer) {
  struct Cas {
    std::string_view valeur, jeton;
  };
  // Only Bearer or bearer, followed by blanks and a non-empty token, gives a token, and blanks
  // around the token are trimmed.
  const Cas cas[] = {
      {"Bearer abc", "abc"}, {"bearer abc", "abc"}, {"Bearer    abc  ", "abc"},
      {"BEARER abc", ""},  // only these two spellings
      {"Basic abc", ""},     {"Bearer", ""},        {"Bearer ", ""},
      {"Bearerabc", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(jetonBearer(c.valeur), c.jeton) << c.valeur;
}

TEST(EnteteHttp, GzipAccepte) {
  struct Cas {
    std::string_view valeur;
    bool accepte;
  };
  // gzip counts whatever its case, unless its q-value is zero, however written; a wildcard counts
  // unless it has q=0. The name must stand alone, so xgzip and gzipx do not match.
  const Cas cas[] = {
      {"gzip, deflate, br, zstd", true}, {"br;q=1.0, GZIP;q=0.5", true}, {"*", true}, {"gzip;q=0", false},
      {"gzip; q=0.000", false},          {"deflate, br", false},         {"", false}, {"xgzip, gzipx", false},
      {"identity, *;q=0", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(accepteGzip(c.valeur), c.accepte) << c.valeur;
  const auto requete = analyserEntete("POST /api/hote/lire_table HTTP/1.1\r\nAccept-Encoding: gzip\r\n\r\n");
  ASSERT_TRUE(requete);
  EXPECT_TRUE(requete->accepteGzip);
}

TEST(EnteteHttp, LongueurDuCorps) {
  struct Cas {
    std::string_view valeur;
    std::size_t longueur;
  };
  // Only digits with an optional leading plus are read; an empty value, a lone sign, a minus or
  // trailing text give 0.
  const Cas cas[] = {
      {"42", 42},
      {"+42", 42},
      {"0", 0},
      {"", 0},
      {"+", 0},
      {"-5", 0},
      {"12abc", 0},
      {"1 2", 0},
      {"4194304", 4194304},
      // Not capped here: the listener refuses what is over its cap, unread.
      {"100000000", 100000000},
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", 18446744073709551615u},  // past 64 bits: as large as can be
  };
  for (const Cas& c : cas) EXPECT_EQ(longueurContenu(c.valeur), c.longueur) << c.valeur;
}

TEST(EnteteHttp, EnTetesUtilesSansCasseEtDernierGagnant) {
  // Values are trimmed, lines without a colon are skipped, and unrelated headers holding Bearer
  // text are ignored.
  const auto requete = analyserEntete(
      "POST /x HTTP/1.1\r\n"
      "AUTHORIZATION:   Bearer  premier \r\n"
      "Content-LENGTH: 12\r\n"
      "ligne sans deux-points\r\n"
      "X-Autre: Bearer faux\r\n"
      "authorization: Bearer second\r\n"
      "content-length: 7\r\n\r\n");
  ASSERT_TRUE(requete);
  EXPECT_EQ(requete->jeton, "second");
  EXPECT_EQ(requete->longueurContenu, 7u);

  // A later non-Bearer Authorization clears the token taken from an earlier one instead of leaving
  // it.
  const auto remplace =
      analyserEntete("POST /x HTTP/1.1\r\nAuthorization: Bearer a\r\nAuthorization: Basic b\r\n\r\n");
  ASSERT_TRUE(remplace);
  EXPECT_EQ(remplace->jeton, "");

  const auto autres = analyserEntete(
      "POST /x HTTP/1.1\r\nhost: 192.168.1.20:47820\r\nCONTENT-TYPE: text/plain\r\n"
      "Transfer-Encoding: chunked\r\n\r\n");
  ASSERT_TRUE(autres);
  EXPECT_EQ(autres->hote, "192.168.1.20:47820");
  EXPECT_EQ(autres->typeContenu, "text/plain");
  EXPECT_TRUE(autres->corpsDecoupe);
  EXPECT_FALSE(analyserEntete("POST /x HTTP/1.1\r\nContent-Length: 2\r\n\r\n")->corpsDecoupe);
}

// Only the media type before any semicolon is compared, ignoring case and surrounding blanks;
// application/jsonp and parameters naming JSON do not match.
TEST(EnteteHttp, TypeJson) {
  const struct {
    const char* valeur;
    bool json;
  } cas[] = {
      {"application/json", true},
      {"Application/JSON; charset=utf-8", true},
      {" application/json ;charset=UTF-8", true},
      {"text/plain", false},
      {"text/plain; x=application/json", false},
      {"application/x-www-form-urlencoded", false},
      {"multipart/form-data; boundary=x", false},
      {"application/jsonp", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(typeJson(c.valeur), c.json) << c.valeur;
}

}  // namespace
}  // namespace velorin::server
