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
  EXPECT_EQ(serialiser(reponseTexte(204, "")),
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");
  // The length counts bytes, not characters.
  EXPECT_NE(serialiser(reponseJson(200, "\"\xC3\xA9\"")).find("Content-Length: 4\r\n"), std::string::npos);
}

TEST(ReponseHttp, Raisons) {
  struct Cas {
    int statut;
    std::string_view raison;
  };
  const Cas cas[] = {{200, "OK"},
                     {204, "No Content"},
                     {400, "Bad Request"},
                     {401, "Unauthorized"},
                     {403, "Forbidden"},
                     {404, "Not Found"},
                     {405, "Method Not Allowed"},
                     {409, "Conflict"},
                     {500, "Internal Server Error"},
                     {201, "Internal Server Error"},
                     {302, "Internal Server Error"}};
  for (const Cas& c : cas) EXPECT_EQ(raisonStatut(c.statut), c.raison) << c.statut;
}

TEST(ReponseHttp, ErreurJsonCompacteEnFrancais) {
  const ReponseHttp reponse = reponseErreurJson(401, "Jeton \"absent\".");
  EXPECT_EQ(reponse.statut, 401);
  EXPECT_EQ(reponse.typeContenu, "application/json; charset=utf-8");
  EXPECT_EQ(reponse.corps, R"({"ok":false,"erreur":"Jeton \"absent\"."})");
}

}  // namespace
}  // namespace velorin::server
