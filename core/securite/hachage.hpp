#pragma once

#include <string>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin::securite {

// Every account secret (PIN, password) goes through this one function, here, in the
// collaborators' browsers and in the Wi-Fi server: they must agree to the bit.
inline constexpr int kIterationsPbkdf2 = 600'000;
inline constexpr std::size_t kOctetsSel = 16;
inline constexpr std::size_t kOctetsHash = 32;

// 16 random bytes as 32 lower-case hexadecimal characters.
std::string nouveauSelHex();

// PBKDF2-HMAC-SHA-256 over the secret's bytes as typed (no trimming), with the bytes of
// `selHex`, 600 000 iterations: 64 lower-case hexadecimal characters. Fails on a salt that is
// not an even-length hexadecimal text.
Resultat<std::string> hacherSecret(std::string_view secret, std::string_view selHex);

// Equality of two texts in time independent of where they differ.
bool egauxEnTempsConstant(std::string_view a, std::string_view b);

// Recomputes the hash with the stored salt and compares it with the stored hash.
bool verifierSecret(std::string_view secret, std::string_view selHex, std::string_view hashHexAttendu);

}  // namespace velorin::securite
