/*
 * Derives and checks hashes of account secrets. A salt is drawn as hex text, decoded back to bytes
 * for PBKDF2-HMAC-SHA-256, and the 32-byte result is kept as lower-case hex. verifierSecret
 * recomputes with the stored salt and compares the two texts in constant time.
 */
#include "core/securite/hachage.hpp"

#include <openssl/crypto.h>

#include <optional>
#include <vector>

#include "core/common/aleatoire.hpp"
#include "core/common/chiffre_hex.hpp"
#include "core/securite/pbkdf2.hpp"

namespace velorin::securite {
namespace {

std::optional<std::vector<unsigned char>> octetsDepuisHex(std::string_view hex) {
  // Two hex characters make each byte, so an odd length cannot be decoded.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> octets;
  octets.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto fort = valeurChiffreHex(hex[i]);
    const auto faible = valeurChiffreHex(hex[i + 1]);
    if (!fort || !faible) return std::nullopt;
    // For example "0a" gives 0 * 16 + 10 = 10; any character that is not a hex digit fails the
    // whole salt.
    octets.push_back(static_cast<unsigned char>(*fort * 16 + *faible));
  }
  return octets;
}

}  // namespace

std::string nouveauSelHex() { return hexAleatoire(kOctetsSel); }

Resultat<std::string> hacherSecret(std::string_view secret, std::string_view selHex) {
  const auto sel = octetsDepuisHex(selHex);
  if (!sel) return Resultat<std::string>::echec("Sel du compte illisible.");
  unsigned char sortie[kOctetsHash];
  if (!pbkdf2Sha256(secret, sel->data(), sel->size(), kIterationsPbkdf2, sortie, sizeof sortie))
    return Resultat<std::string>::echec("Calcul de l'empreinte du secret impossible.");
  return hexMinuscule(sortie, sizeof sortie);
}

bool egauxEnTempsConstant(std::string_view a, std::string_view b) {
  // The length of a hash is public; only its content must not leak through timing.
  if (a.size() != b.size()) return false;
  // Two empty texts are equal without calling CRYPTO_memcmp.
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool verifierSecret(std::string_view secret, std::string_view selHex, std::string_view hashHexAttendu) {
  const auto calcule = hacherSecret(secret, selHex);
  // A failed derivation or an unreadable salt gives false, exactly like a wrong secret.
  return calcule.ok() && egauxEnTempsConstant(calcule.valeur(), hashHexAttendu);
}

}  // namespace velorin::securite
