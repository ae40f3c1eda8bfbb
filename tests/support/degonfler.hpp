#pragma once

#include <zlib.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::tests {

// What a browser does with a gzip answer: inflate one whole gzip member. No value when the bytes
// are not exactly one member, or inflate to more than `tailleMax`.
inline std::optional<std::string> degonfler(std::string_view gz, std::size_t tailleMax) {
  z_stream flux{};
  if (inflateInit2(&flux, 15 + 16) != Z_OK) return std::nullopt;
  std::string sortie(tailleMax + 1, '\0');
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  flux.avail_in = static_cast<uInt>(gz.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = static_cast<uInt>(sortie.size());
  const int etat = inflate(&flux, Z_FINISH);
  sortie.resize(flux.total_out);
  const bool entier = etat == Z_STREAM_END && flux.avail_in == 0;
  inflateEnd(&flux);
  if (!entier) return std::nullopt;
  return sortie;
}

}  // namespace velorin::tests
