/*
 * Checks which Host header values hoteAdmis accepts for a machine named bureau-patron. IP
 * literals, with or without a port, pass, as do an empty value, localhost, and the machine's own
 * name in upper or lower case, with .local or a trailing dot. Other sites' names, partial
 * addresses and broken brackets fail.
 */
#include "server/http/hote_admis.hpp"

#include <gtest/gtest.h>

namespace velorin::server {
namespace {

TEST(HoteAdmis, AdressesIpEtNomDeCePosteSeulement) {
  const struct {
    const char* hote;
    bool admis;
  } cas[] = {
      {"192.168.1.20:47820", true},
      {"192.168.1.20", true},
      {"127.0.0.1:8080", true},
      {"[fe80::1]:47820", true},
      {"[::1]", true},
      {"", true},
      {"localhost:47820", true},
      {"Bureau-Patron:47820", true},
      {"bureau-patron.local", true},
      {"BUREAU-PATRON.", true},
      // Another site's name made to resolve to this machine.
      {"attaquant.example:47820", false},
      {"bureau-patron.attaquant.example", false},
      {"bureau-patron.local.attaquant.example", false},
      {"192.168.1.20.attaquant.example", false},
      {"192.168.1", false},
      {"[fe80::1", false},
      {"[pas-une-adresse]:80", false},
      {"[::1]x", false},
      {":47820", false},
  };
  for (const auto& c : cas) EXPECT_EQ(hoteAdmis(c.hote, "bureau-patron"), c.admis) << c.hote;
  // A machine whose name is unknown admits addresses alone.
  EXPECT_FALSE(hoteAdmis("bureau-patron", ""));
  // With an empty machine name, a bare .local is not taken as that empty name followed by the
  // suffix.
  EXPECT_FALSE(hoteAdmis(".local", ""));
}

}  // namespace
}  // namespace velorin::server
