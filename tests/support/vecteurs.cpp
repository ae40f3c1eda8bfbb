#include "tests/support/vecteurs.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace velorin::tests {

// The one object that knows where the sources are: were the path on every test's command line,
// a new clone would compile every test again instead of taking it from the compiler cache.
nlohmann::json vecteurs(const std::string& nom) {
  std::ifstream fichier(std::string(VELORIN_SOURCE_DIR) + "/tests/vecteurs/" + nom);
  EXPECT_TRUE(fichier) << nom;
  return nlohmann::json::parse(fichier);
}

}  // namespace velorin::tests
