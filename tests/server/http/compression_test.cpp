#include "server/http/compression.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace velorin::server {
namespace {

// What a browser does with the answer: inflate a gzip member.
std::string degonfler(const std::string& gz) {
  z_stream flux{};
  EXPECT_EQ(inflateInit2(&flux, 15 + 16), Z_OK);
  std::string sortie(1 << 22, '\0');
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  flux.avail_in = static_cast<uInt>(gz.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = static_cast<uInt>(sortie.size());
  EXPECT_EQ(inflate(&flux, Z_FINISH), Z_STREAM_END);
  sortie.resize(flux.total_out);
  inflateEnd(&flux);
  return sortie;
}

std::string longueListe() {
  std::string json = R"({"ok":true,"resultat":[)";
  for (int i = 0; i < 3000; ++i)
    json += R"({"libelle":"Achat câbles — opération )" + std::to_string(i) + "\"},";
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
  EXPECT_EQ(degonfler(reponse.corps), json);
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
