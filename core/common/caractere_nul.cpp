#include "core/common/caractere_nul.hpp"

namespace velorin {

bool contientCaractereNul(std::string_view texteJson) {
  constexpr std::string_view kEchappement = "\\u0000";
  for (std::size_t trouve = texteJson.find(kEchappement); trouve != std::string_view::npos;
       trouve = texteJson.find(kEchappement, trouve + 1)) {
    // "\\u0000" is a backslash followed by the text u0000: the escape is real only after an
    // even run of backslashes.
    std::size_t barres = 0;
    while (barres < trouve && texteJson[trouve - 1 - barres] == '\\') ++barres;
    if (barres % 2 == 0) return true;
  }
  return false;
}

}  // namespace velorin
