/*
 * Tests compresserSiUtile: a long JSON response to a client that accepts gzip goes out
 * gzip-encoded, with a matching header and length, and inflates back to the same text; a short
 * reply, a PDF or a client without gzip keeps its body untouched.
 */
#include "server/http/compression.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/degonfler.hpp"

namespace velorin::server {
namespace {

// 3,000 near-identical entries of about 48 bytes each, some 140 KB, whose repetition lets gzip
// shrink them below a fifth.
std::string longueListe() {
  std::string json = R"({"ok":true,"resultat":[)";
  for (int i = 0; i < 3000; ++i)
    json += R"({"libelle":"Achat câbles — opération )" + std::to_string(i) + "\"},";
  // Turns the trailing comma after the last entry into the closing bracket.
  json.back() = ']';
  return json + "}";
}

TEST(CompressionHttp, UneLongueReponseJsonVaEnGzipEtSeRetrouveALIdentique) {
  const std::string json = longueListe();
  RequeteHttp requete;
  requete.accepteGzip = true;
  ReponseHttp reponse = reponseJson(200, json);
  compresserSiUtile(reponse, requete);
  EXPECT_EQ(reponse.encodage, "gzip");
  EXPECT_LT(reponse.corps.size(), json.size() / 5);
  EXPECT_EQ(tests::degonfler(reponse.corps, 1 << 22), json);
  // The serialized headers carry the encoding and the compressed length, not the original one.
  EXPECT_NE(serialiser(reponse).find("\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                     std::to_string(reponse.corps.size()) + "\r\n"),
            std::string::npos);
}

TEST(CompressionHttp, LaisseTellesQuellesLesReponsesQuiNyGagnentRien) {
  const std::string json = longueListe();
  RequeteHttp accepte;
  accepte.accepteGzip = true;
  struct Cas {
    const char* quoi;
    RequeteHttp requete;
    ReponseHttp reponse;
  };
  // Each case fails one condition for compression: the client does not accept gzip, the body is
  // short, or the type is PDF.
  const Cas cas[] = {
      {"client sans gzip", RequeteHttp{}, reponseJson(200, json)},
      {"réponse courte", accepte, reponseJson(200, R"({"ok":true})")},
      {"PDF", accepte, ReponseHttp{200, std::string(kTypePdf), json, ""}},
  };
  for (const Cas& c : cas) {
    ReponseHttp reponse = c.reponse;
    compresserSiUtile(reponse, c.requete);
    EXPECT_EQ(reponse.encodage, "") << c.quoi;
    EXPECT_EQ(reponse.corps, c.reponse.corps) << c.quoi;
  }
}

}  // namespace
}  // namespace velorin::server
