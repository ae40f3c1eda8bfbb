#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velorin {

// Cryptographic random bytes from OpenSSL; every id, salt and jeton comes from here.
std::vector<unsigned char> octetsAleatoires(std::size_t nombre);
std::string hexMinuscule(const unsigned char* octets, std::size_t nombre);
std::string hexAleatoire(std::size_t nombreOctets);
// Random version-4 UUID, 36 lower-case characters with hyphens.
std::string uuidV4();

}  // namespace velorin
