/*
 * Sanitises a name sent by the page. nettoyerNom keeps or replaces each character with "_", trims
 * spaces and then dots at both ends, and falls back to the default when nothing is left or ".."
 * remains.
 */
#include "shell/commandes/fichiers/nettoyage_nom.hpp"

namespace velorin::shell {

namespace {

bool caractereAutorise(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

bool suiteUtf8(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string nettoyerNom(std::string_view nom, std::string_view defaut) {
  std::string propre;
  bool dansCaractereMultioctet = false;
  for (const unsigned char c : nom) {
    if (suiteUtf8(c) && dansCaractereMultioctet) continue;  // already replaced with its first byte
    // A lead byte (0xC0 and above) opens a sequence whose continuation bytes are then dropped, so
    // "é" (C3 A9) gives one "_". A continuation byte with no lead before it becomes its own "_".
    dansCaractereMultioctet = c >= 0xC0;
    propre += caractereAutorise(c) ? static_cast<char>(c) : '_';
  }
  const auto rogner = [&propre](char c) {
    const auto debut = propre.find_first_not_of(c);
    if (debut == std::string::npos) return propre.clear();
    propre = propre.substr(debut, propre.find_last_not_of(c) - debut + 1);
  };
  rogner(' ');
  rogner('.');
  if (propre.empty() || propre.find("..") != std::string::npos) return std::string(defaut);
  return propre;
}

}  // namespace velorin::shell
