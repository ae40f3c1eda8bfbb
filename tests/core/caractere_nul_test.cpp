/*
 * Checks that contientCaractereNul finds a NUL written as an escape in JSON text, in a value or in
 * a member name. A backslash followed by the plain letters "u0000" must not count.
 */
#include "core/common/caractere_nul.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velorin {
namespace {

TEST(CaractereNul, TrouveDansUnTexteOuUnNomDeMembreQuelQueSoitLEchappementQuiPrecede) {
  const struct {
    const char* nom;
    nlohmann::json valeur;
    bool nul;
  } cas[] = {
      {"sans", {{"id", "x"}, {"u0000", "\\u0000 écrit en clair"}}, false},
      {"dans une valeur", {{"id", std::string("x\0y", 3)}}, true},
      {"en fin de valeur", {{"device_label", std::string("Tecno\0", 6)}}, true},
      {"dans un nom de membre", {{std::string("a\0", 2), 1}}, true},
      {"après une barre oblique", {{"id", std::string("x\\\0", 3)}}, true},
      {"après deux barres obliques", {{"id", std::string("x\\\\\0", 4)}}, true},
      {"barre oblique puis u0000 en clair", {{"id", "\\u0000"}}, false},
      {"caractère de contrôle voisin", {{"id", std::string("\x01")}}, false},
  };
  for (const auto& c : cas) EXPECT_EQ(contientCaractereNul(c.valeur.dump()), c.nul) << c.nom;
  // The text as a client sends it.
  EXPECT_TRUE(contientCaractereNul(R"({"id":"a\u0000"})"));
  EXPECT_FALSE(contientCaractereNul(R"({"id":"a\\u0000"})"));
  EXPECT_TRUE(contientCaractereNul(R"({"id":"a\\\u0000"})"));
}

}  // namespace
}  // namespace velorin
