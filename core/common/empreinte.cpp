#include "core/common/empreinte.hpp"

#include <openssl/evp.h>

#include <stdexcept>

#include "core/common/aleatoire.hpp"

namespace velorin {

std::string empreinteSha256(std::string_view octets) {
  // Fetched once: looking the algorithm up at every digest costs more than hashing a short text.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  unsigned char condensat[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (sha256 == nullptr || EVP_Digest(octets.data(), octets.size(), condensat, &taille, sha256, nullptr) != 1)
    throw std::runtime_error("Empreinte SHA-256 indisponible.");
  return hexMinuscule(condensat, taille);
}

}  // namespace velorin
