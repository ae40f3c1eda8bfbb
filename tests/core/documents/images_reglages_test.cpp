#include "core/documents/images_reglages.hpp"

#include <gtest/gtest.h>

#include "core/common/base64.hpp"
#include "core/documents/images.hpp"
#include "tests/support/images_reglages.hpp"

namespace velorin::documents {
namespace {

// What a document needs at 300 dpi, and no more: a larger PNG or WebP is reduced to its box,
// proportions kept; a smaller one, or a JPEG, is kept byte for byte.
TEST(ImagesReglages, ReduitesAuBesoinDuDocument) {
  struct Cas {
    const char* nom;
    std::string dataUrl;
    CadreImage cadre;
    int largeur, hauteur;
    bool inchangee;
  };
  const Cas cas[] = {
      {"logo large", tests::dataUrlPng(5000, 1000, false), kCadreLogo, 400, 80, false},
      {"logo haut", tests::dataUrlPng(1000, 2000, true), kCadreLogo, 113, 225, false},
      {"cachet WebP", tests::dataUrlWebp(900, 900), kCadreCachet, 300, 300, false},
      {"signature petite", tests::dataUrlPng(300, 100, true), kCadreSignature, 300, 100, true},
      {"JPEG", tests::kJpeg, kCadreLogo, 24, 12, true},
  };
  for (const Cas& c : cas) {
    const std::optional<std::string> prete = preparerImageReglages(c.dataUrl, c.cadre);
    ASSERT_TRUE(prete) << c.nom;
    const std::optional<Image> image = lireImage(*prete);
    ASSERT_TRUE(image) << c.nom;
    EXPECT_EQ(image->largeur, c.largeur) << c.nom;
    EXPECT_EQ(image->hauteur, c.hauteur) << c.nom;
    EXPECT_EQ(*prete == c.dataUrl, c.inchangee) << c.nom;
    if (!c.inchangee) EXPECT_TRUE(prete->starts_with("data:image/png;base64,")) << c.nom;
  }
}

// Transparent pixels lend no colour to the mean, and the opacity is the mean opacity.
TEST(ImagesReglages, ReductionSansFrangeSombre) {
  const std::optional<Image> image =
      lireImage(*preparerImageReglages(tests::dataUrlPng(1200, 1200, true), kCadreCachet));
  ASSERT_TRUE(image);
  ASSERT_FALSE(image->alpha.empty());
  for (std::size_t p = 0; p < image->alpha.size(); p += 997) {
    EXPECT_EQ(image->donnees.substr(3 * p, 3), std::string("\x1d\x3f\x91")) << p;
    EXPECT_NEAR(static_cast<unsigned char>(image->alpha[p]), 128, 1) << p;
  }
  const std::optional<Image> opaque =
      lireImage(*preparerImageReglages(tests::dataUrlPng(1000, 500, false), kCadreLogo));
  ASSERT_TRUE(opaque);
  EXPECT_TRUE(opaque->alpha.empty());
}

// An image cut short or not an image at all is refused: no document would print it whole.
TEST(ImagesReglages, ImageIncompleteOuIlisibleRefusee) {
  for (const std::string& dataUrl :
       {tests::tronquee(tests::dataUrlPng(200, 200, false), 0.6),
        tests::tronquee(tests::dataUrlWebp(64, 64), 0.5), tests::tronquee(tests::kJpeg, 0.9),
        tests::tronquee(tests::kJpeg, 0.3), std::string("data:image/png;base64,%%%"),
        std::string("data:text/plain;base64,") + encoderBase64("bonjour"),
        std::string("https://exemple.test/logo.png")}) {
    EXPECT_FALSE(preparerImageReglages(dataUrl, kCadreLogo)) << dataUrl.substr(0, 60);
    EXPECT_FALSE(lireImage(dataUrl)) << dataUrl.substr(0, 60);
  }
}

}  // namespace
}  // namespace velorin::documents
