/*
 * Converts between UTF-8 text and paths by copying bytes through std::u8string, so no narrow code
 * page is applied.
 */
#include "core/common/chemin_utf8.hpp"

namespace velorin {

std::filesystem::path cheminUtf8(std::string_view texte) {
  return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

std::string texteUtf8(const std::filesystem::path& chemin) {
  const std::u8string texte = chemin.u8string();
  return std::string(texte.begin(), texte.end());
}

}  // namespace velorin
