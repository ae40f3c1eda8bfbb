/*
 * Checks command-line option parsing. No arguments leaves every option unset, and each known
 * option is read with its value. Each malformed call is refused with a French sentence, compared
 * word for word through a parameterized suite.
 */
#include "shell/demarrage/options.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace velorin::shell {
namespace {

TEST(Options, ParDefautFenetreEtPortLibre) {
  const auto options = lireOptions({});
  ASSERT_TRUE(options.ok());
  EXPECT_FALSE(options.valeur().sansFenetre);
  // portHote is an optional, so no value means no port was given on the command line.
  EXPECT_FALSE(options.valeur().portHote);
  EXPECT_FALSE(options.valeur().donnees);
  EXPECT_FALSE(options.valeur().essaiFenetre);
}

TEST(Options, LitToutesLesOptions) {
  const auto options = lireOptions(
      {"--donnees", "/tmp/d", "--sans-fenetre", "--port-hote", "65535", "--essai-fenetre", "c.png"});
  ASSERT_TRUE(options.ok()) << options.message();
  EXPECT_TRUE(options.valeur().sansFenetre);
  EXPECT_EQ(options.valeur().portHote, std::optional<std::uint16_t>(65535));
  EXPECT_EQ(options.valeur().donnees, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(options.valeur().essaiFenetre, std::filesystem::path("c.png"));
}

struct CasRefus {
  std::vector<std::string> arguments;
  const char* message;
  // Lets gtest print a failing case as its quoted arguments rather than as raw bytes.
  friend void PrintTo(const CasRefus& cas, std::ostream* sortie) {
    for (const auto& argument : cas.arguments) *sortie << '"' << argument << "\" ";
  }
};

class OptionsRefusees : public testing::TestWithParam<CasRefus> {};

TEST_P(OptionsRefusees, UnePhraseFrancaise) {
  const auto options = lireOptions(GetParam().arguments);
  ASSERT_FALSE(options.ok());
  EXPECT_EQ(options.message(), GetParam().message);
}

constexpr const char* PORT_INVALIDE = "L'option --port-hote attend un numéro de port entre 0 et 65535.";

// Refusals cover an unknown flag, a bare word, and a port value that is missing, empty, negative,
// out of range or partly numeric. An empty folder is refused with the same sentence as a missing
// one.
INSTANTIATE_TEST_SUITE_P(Cas, OptionsRefusees,
                         testing::Values(CasRefus{{"--fenetre"}, "Option inconnue : --fenetre."},
                                         CasRefus{{"velorin.db"}, "Option inconnue : velorin.db."},
                                         CasRefus{{"--port-hote"}, PORT_INVALIDE},
                                         CasRefus{{"--port-hote", "65536"}, PORT_INVALIDE},
                                         CasRefus{{"--port-hote", "-1"}, PORT_INVALIDE},
                                         CasRefus{{"--port-hote", "80a"}, PORT_INVALIDE},
                                         CasRefus{{"--port-hote", ""}, PORT_INVALIDE},
                                         CasRefus{{"--donnees"}, "L'option --donnees attend un dossier."},
                                         CasRefus{{"--donnees", ""},
                                                  "L'option --donnees attend un dossier."}));

}  // namespace
}  // namespace velorin::shell
