/*
 * Table-driven checks of two query-string readers used by the Wi-Fi routes: one returns the first
 * parameter with a given name, decoded, and the other accepts a revision made only of digits.
 */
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
  // A name matches only a whole key, so neither xidentifiant nor identifiants counts. A key with
  // no "=" gives an empty value, "+" becomes a space, and the incomplete escape %2 is kept as
  // text.
  for (const auto& c : cas) EXPECT_EQ(parametreRequete(c.query, "identifiant"), c.attendu) << c.query;
}

TEST(RoutesWifi, RevisionDeRequeteEnChiffresSeulement) {
  const struct {
    const char* query;
    std::optional<std::int64_t> attendu;
  } cas[] = {
      {"depuis=0", 0},
      {"a=1&depuis=42", 42},
      {"depuis=42x", std::nullopt},
      {"depuis=4%202", std::nullopt},
      {"depuis=-1", std::nullopt},
      {"depuis=+3", std::nullopt},
      {"depuis=", std::nullopt},
      {"", std::nullopt},
      {"depuis=99999999999999999999", std::nullopt},
  };
  // A sign, an escaped space, a trailing letter or an empty value gives nullopt. So does a
  // 20-digit value, which is beyond int64.
  for (const auto& c : cas) EXPECT_EQ(revisionDepuis(c.query), c.attendu) << c.query;
}

}  // namespace
}  // namespace velorin::server
