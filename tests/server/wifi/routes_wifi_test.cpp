#include "server/wifi/routes_wifi.hpp"

#include <gtest/gtest.h>

namespace velorin::server {
namespace {

TEST(RoutesWifi, ParametreDeRequeteLePremierDeCeNomDecode) {
  const struct {
    const char* query;
    const char* attendu;
  } cas[] = {
      {"identifiant=marie", "marie"},
      {"a=1&identifiant=Jean+Pierre&identifiant=autre", "Jean Pierre"},
      {"identifiant=%C3%A9lise%2", "élise%2"},
      {"identifiants=x&identifiant", ""},
      {"", ""},
      {"xidentifiant=1", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(parametreRequete(c.query, "identifiant"), c.attendu) << c.query;
}

}  // namespace
}  // namespace velorin::server
