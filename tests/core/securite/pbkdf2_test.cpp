#include "core/securite/pbkdf2.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace velorin::securite {
namespace {

// Every length where the computation changes course: a key up to, at and past one block (then
// hashed first), an empty salt and one longer than a block, one round and several, an output
// shorter than a digest, one digest, and several with a partial last one.
TEST(Pbkdf2Test, DonneLesOctetsDOpenSslAChaqueLongueur) {
  for (const std::size_t tailleSecret : {0, 1, 31, 63, 64, 65, 130})
    for (const std::size_t tailleSel : {0, 16, 55, 56, 64, 70})
      for (const int iterations : {1, 2, 3, 1000})
        for (const std::size_t taille : {1, 32, 33, 70}) {
          std::string secret(tailleSecret, '\0');
          for (std::size_t i = 0; i < tailleSecret; ++i) secret[i] = static_cast<char>(0xe9 - 7 * i);
          std::vector<unsigned char> sel(tailleSel);
          for (std::size_t i = 0; i < tailleSel; ++i) sel[i] = static_cast<unsigned char>(3 * i + 1);
          std::vector<unsigned char> attendu(taille), obtenu(taille);
          ASSERT_EQ(PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), sel.data(),
                                      static_cast<int>(sel.size()), iterations, EVP_sha256(),
                                      static_cast<int>(taille), attendu.data()),
                    1);
          ASSERT_TRUE(pbkdf2Sha256(secret, sel.data(), sel.size(), iterations, obtenu.data(), taille));
          EXPECT_EQ(obtenu, attendu) << "secret " << tailleSecret << ", sel " << tailleSel << ", "
                                     << iterations << " tours, " << taille << " octets";
        }
}

TEST(Pbkdf2Test, RefuseMoinsDUnTour) {
  unsigned char sortie[32];
  EXPECT_FALSE(pbkdf2Sha256("x", nullptr, 0, 0, sortie, sizeof sortie));
  EXPECT_FALSE(pbkdf2Sha256("x", nullptr, 0, -5, sortie, sizeof sortie));
}

}  // namespace
}  // namespace velorin::securite
