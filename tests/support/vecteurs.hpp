#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velorin::tests {

// One file of tests/vecteurs, the cases both the C++ and the TypeScript suites run. Keep the
// result in a variable: a range-for over a member of the temporary would dangle.
nlohmann::json vecteurs(const std::string& nom);

}  // namespace velorin::tests
