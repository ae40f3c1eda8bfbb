#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace velorin::tests {

// One file of tests/vecteurs, the cases both the C++ and the TypeScript suites run. Keep the
// result in a variable: a range-for over a member of the temporary would dangle.
inline nlohmann::json vecteurs(const std::string& nom) {
  std::ifstream fichier(std::string(VELORIN_SOURCE_DIR) + "/tests/vecteurs/" + nom);
  EXPECT_TRUE(fichier) << nom;
  return nlohmann::json::parse(fichier);
}

}  // namespace velorin::tests
