// SHA-256's compression of one block is only reachable through OpenSSL's low-level interface,
// deprecated since 3.0 yet built on Debian and in the Windows build alike.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "core/securite/pbkdf2.hpp"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace velorin::securite {
namespace {

constexpr std::size_t kBloc = 64;
constexpr std::size_t kEmpreinte = 32;
using Empreinte = std::array<unsigned char, kEmpreinte>;

// HMAC's inner or outer state once its key block has been hashed.
SHA256_CTX etatApresCle(const unsigned char* cle, std::size_t taille, unsigned char masque) {
  std::array<unsigned char, kBloc> bloc{};
  if (taille > 0) std::memcpy(bloc.data(), cle, taille);  // an empty key may come without an address
  for (unsigned char& octet : bloc) octet ^= masque;
  SHA256_CTX etat;
  SHA256_Init(&etat);
  SHA256_Update(&etat, bloc.data(), bloc.size());
  OPENSSL_cleanse(bloc.data(), bloc.size());
  return etat;
}

void ecrireEtat(const SHA256_CTX& etat, unsigned char* sortie) {
  for (std::size_t i = 0; i < 8; ++i) {
    sortie[4 * i] = static_cast<unsigned char>(etat.h[i] >> 24);
    sortie[4 * i + 1] = static_cast<unsigned char>(etat.h[i] >> 16);
    sortie[4 * i + 2] = static_cast<unsigned char>(etat.h[i] >> 8);
    sortie[4 * i + 3] = static_cast<unsigned char>(etat.h[i]);
  }
}

}  // namespace

bool pbkdf2Sha256(std::string_view secret, const unsigned char* sel, std::size_t tailleSel,
                  std::int64_t iterations, unsigned char* sortie, std::size_t taille) {
  if (iterations < 1) return false;
  // A key longer than a block is replaced by its digest, as HMAC wants.
  Empreinte cleCourte{};
  const auto* cle = reinterpret_cast<const unsigned char*>(secret.data());
  std::size_t tailleCle = secret.size();
  if (tailleCle > kBloc) {
    SHA256(cle, tailleCle, cleCourte.data());
    cle = cleCourte.data();
    tailleCle = kEmpreinte;
  }
  SHA256_CTX interieur = etatApresCle(cle, tailleCle, 0x36);
  SHA256_CTX exterieur = etatApresCle(cle, tailleCle, 0x5c);
  SHA256_CTX etat;

  // From the second round on, each HMAC hashes one 32-byte digest after the key block: one block
  // with SHA-256's padding of a 96-byte message, compressed from the saved state. OpenSSL's HMAC
  // copies and finalises whole digest contexts there instead.
  std::array<unsigned char, kBloc> bloc{};
  bloc[kEmpreinte] = 0x80;
  bloc[kBloc - 2] = 0x03;  // 768 bits, big-endian
  Empreinte u{};
  Empreinte cumul{};
  for (std::uint32_t rang = 1; taille > 0; ++rang) {
    const unsigned char compteur[4] = {
        static_cast<unsigned char>(rang >> 24), static_cast<unsigned char>(rang >> 16),
        static_cast<unsigned char>(rang >> 8), static_cast<unsigned char>(rang)};
    etat = interieur;
    SHA256_Update(&etat, sel, tailleSel);
    SHA256_Update(&etat, compteur, sizeof compteur);
    SHA256_Final(u.data(), &etat);
    etat = exterieur;
    SHA256_Update(&etat, u.data(), u.size());
    SHA256_Final(u.data(), &etat);
    cumul = u;
    for (std::int64_t tour = 1; tour < iterations; ++tour) {
      std::memcpy(bloc.data(), u.data(), kEmpreinte);
      etat = interieur;
      SHA256_Transform(&etat, bloc.data());
      ecrireEtat(etat, bloc.data());
      etat = exterieur;
      SHA256_Transform(&etat, bloc.data());
      ecrireEtat(etat, u.data());
      for (std::size_t i = 0; i < kEmpreinte; ++i) cumul[i] ^= u[i];
    }
    const std::size_t part = std::min(taille, kEmpreinte);
    std::memcpy(sortie, cumul.data(), part);
    sortie += part;
    taille -= part;
  }
  OPENSSL_cleanse(&interieur, sizeof interieur);
  OPENSSL_cleanse(&exterieur, sizeof exterieur);
  OPENSSL_cleanse(&etat, sizeof etat);
  OPENSSL_cleanse(cleCourte.data(), cleCourte.size());
  OPENSSL_cleanse(bloc.data(), bloc.size());
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(cumul.data(), cumul.size());
  return true;
}

}  // namespace velorin::securite
