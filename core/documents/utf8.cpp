/*
 * Decodes UTF-8 into code points in one forward pass, each bad lead byte or broken sequence giving
 * one U+FFFD, and optionally records where each code point starts so callers can map code point
 * indices back to byte offsets.
 */
#include "core/documents/utf8.hpp"

namespace velorin::documents {

std::u32string pointsDeCode(std::string_view utf8, std::vector<std::size_t>* debuts) {
  std::u32string points;
  points.reserve(utf8.size());
  if (debuts) debuts->clear();
  for (std::size_t i = 0; i < utf8.size();) {
    if (debuts) debuts->push_back(i);
    const auto o = static_cast<unsigned char>(utf8[i]);
    // 4 marks a lone continuation byte or 0xC0/0xC1 as invalid; bytes from 0xF5 up match the >=
    // 0xE0 test, hence the separate check below.
    const std::size_t suite = o < 0x80 ? 0 : o >= 0xF0 && o < 0xF5 ? 3 : o >= 0xE0 ? 2 : o >= 0xC2 ? 1 : 4;
    if (suite == 0 || suite == 4 || (o >= 0xF5)) {
      points.push_back(suite == 0 ? o : U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = o & (suite == 1 ? 0x1F : suite == 2 ? 0x0F : 0x07);
    std::size_t j = 1;
    // Stops at the first byte that is not a continuation and leaves it to start the next code
    // point: E2 82 41 gives U+FFFD for two bytes, then A.
    for (; j <= suite && i + j < utf8.size(); ++j) {
      const auto suivant = static_cast<unsigned char>(utf8[i + j]);
      if ((suivant & 0xC0) != 0x80) break;
      c = (c << 6) | (suivant & 0x3F);
    }
    points.push_back(j == suite + 1 ? c : U'\uFFFD');
    i += j;
  }
  if (debuts) debuts->push_back(utf8.size());
  return points;
}

}  // namespace velorin::documents
