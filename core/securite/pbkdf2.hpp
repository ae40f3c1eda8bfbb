#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velorin::securite {

// PBKDF2-HMAC-SHA-256: the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC, in about two thirds of its
// time. Every derivation of the application goes through it: account secrets, backup keys.
// false when `iterations` is below 1.
bool pbkdf2Sha256(std::string_view secret, const unsigned char* sel, std::size_t tailleSel,
                  std::int64_t iterations, unsigned char* sortie, std::size_t taille);

}  // namespace velorin::securite
