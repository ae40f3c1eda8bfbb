#pragma once

#include <optional>

namespace velorin {

// Value of one hexadecimal digit, in either case; none for any other character.
constexpr std::optional<int> valeurChiffreHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace velorin
