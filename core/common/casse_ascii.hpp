#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Case changes of protocol and file-system text, where only ASCII letters have a case that
// matters (HTTP names, extensions, Windows device names); other bytes pass unchanged.
constexpr char majusculeAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char minusculeAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string enMinusculesAscii(std::string_view texte) {
  std::string minuscules(texte);
  for (char& c : minuscules) c = minusculeAscii(c);
  return minuscules;
}

inline std::string enMajusculesAscii(std::string_view texte) {
  std::string majuscules(texte);
  for (char& c : majuscules) c = majusculeAscii(c);
  return majuscules;
}

}  // namespace velorin
