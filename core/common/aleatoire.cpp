/*
 * Draws bytes from OpenSSL's generator and turns them into lower-case hex text or a version-4
 * UUID; hexAleatoire and uuidV4 both go through octetsAleatoires, then hexMinuscule.
 */
#include "core/common/aleatoire.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace velorin {

std::vector<unsigned char> octetsAleatoires(std::size_t nombre) {
  std::vector<unsigned char> octets(nombre);
  // Zero bytes skips the call and returns an empty vector; a failed draw throws instead of handing
  // back the zero-filled vector.
  if (nombre > 0 && RAND_bytes(octets.data(), static_cast<int>(nombre)) != 1)
    throw std::runtime_error("Générateur aléatoire indisponible.");
  return octets;
}

std::string hexMinuscule(const unsigned char* octets, std::size_t nombre) {
  static constexpr char chiffres[] = "0123456789abcdef";
  std::string texte;
  texte.reserve(nombre * 2);
  for (std::size_t i = 0; i < nombre; ++i) {
    // High nibble first, so byte 0xA7 gives "a7".
    texte.push_back(chiffres[octets[i] >> 4]);
    texte.push_back(chiffres[octets[i] & 0x0f]);
  }
  return texte;
}

std::string hexAleatoire(std::size_t nombreOctets) {
  const auto octets = octetsAleatoires(nombreOctets);
  return hexMinuscule(octets.data(), octets.size());
}

std::string uuidV4() {
  auto octets = octetsAleatoires(16);
  // Byte 6's top nibble becomes 4, the version, and byte 8's top two bits become 10, the variant,
  // as version-4 UUIDs require.
  octets[6] = static_cast<unsigned char>((octets[6] & 0x0f) | 0x40);
  octets[8] = static_cast<unsigned char>((octets[8] & 0x3f) | 0x80);
  const std::string hex = hexMinuscule(octets.data(), octets.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

}  // namespace velorin
