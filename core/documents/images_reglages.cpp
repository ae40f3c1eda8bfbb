/*
 * Reduces a settings image to the pixels its box needs at print resolution, so documents can embed
 * it without resizing. preparerImageReglages reads the data URL with lireImage and derives the
 * pixel limit from the box. It then either returns the input unchanged or passes the image through
 * reduire, an area average, and enPng, which encodes the result back as a PNG data URL.
 */
#include "core/documents/images_reglages.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/common/base64.hpp"
#include "core/documents/images.hpp"

namespace velorin::documents {
namespace {

constexpr double kPointsParPouce = 72;
// Print resolution in dots per inch; with kPointsParPouce it turns a box measured in points into
// pixels.
constexpr double kPointsImpression = 300;

// Each pixel of the result is the mean of the pixels it covers, colours weighted by their
// opacity so that transparent pixels lend no colour to the edges.
Image reduire(const Image& source, int largeur, int hauteur) {
  // Without a soft mask every pixel counts as fully opaque (255), so the weighted mean becomes a
  // plain mean.
  const bool alpha = !source.alpha.empty();
  const auto echantillon = [&](std::size_t pixel, int canal) {
    return static_cast<std::uint8_t>(canal < 3 ? source.donnees[3 * pixel + static_cast<std::size_t>(canal)]
                                               : (alpha ? source.alpha[pixel] : '\xff'));
  };
  Image image;
  image.largeur = largeur;
  image.hauteur = hauteur;
  image.donnees.resize(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur) * 3);
  if (alpha) image.alpha.resize(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
  // Sums over the source rows one result row covers: colour times opacity, then opacity.
  std::vector<std::uint64_t> rangee(static_cast<std::size_t>(source.largeur) * 4);
  for (int y = 0; y < hauteur; ++y) {
    // Source rows y0 to y1 are the rows that result row y covers, and max keeps at least one, so
    // enlarging repeats rows: from a 1-pixel source, both of 2 result rows get y0 = 0, y1 = 1.
    // Shrinking 5 rows to 2 gives rows 0–1 and 2–4.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * source.hauteur / hauteur);
    const int y1 =
        std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * source.hauteur / hauteur));
    std::fill(rangee.begin(), rangee.end(), 0);
    for (int sy = y0; sy < y1; ++sy) {
      for (int sx = 0; sx < source.largeur; ++sx) {
        const std::size_t pixel = static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.largeur) +
                                  static_cast<std::size_t>(sx);
        const std::uint64_t a = echantillon(pixel, 3);
        std::uint64_t* somme = &rangee[static_cast<std::size_t>(sx) * 4];
        for (int c = 0; c < 3; ++c) somme[c] += echantillon(pixel, c) * a;
        somme[3] += a;
      }
    }
    for (int x = 0; x < largeur; ++x) {
      const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * source.largeur / largeur);
      const int x1 =
          std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * source.largeur / largeur));
      std::uint64_t somme[4] = {0, 0, 0, 0};
      for (int sx = x0; sx < x1; ++sx)
        for (int c = 0; c < 4; ++c)
          somme[c] += rangee[static_cast<std::size_t>(sx) * 4 + static_cast<std::size_t>(c)];
      // n, the covered pixel count, divides the alpha; the colour divides by the summed alpha
      // instead, and is 0 where the whole area is transparent.
      const std::uint64_t n = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
      const std::size_t cible =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x);
      for (int c = 0; c < 3; ++c) {
        image.donnees[3 * cible + static_cast<std::size_t>(c)] =
            static_cast<char>(somme[3] ? (somme[c] + somme[3] / 2) / somme[3] : 0);
      }
      if (alpha) image.alpha[cible] = static_cast<char>((somme[3] + n / 2) / n);
    }
  }
  return image;
}

std::optional<std::string> enPng(const Image& image) {
  const bool alpha = !image.alpha.empty();
  std::string pixels;
  if (alpha) {
    // With a mask, colour and alpha are interleaved into RGBA; without one, the RGB samples are
    // passed as they are.
    pixels.resize(image.alpha.size() * 4);
    for (std::size_t p = 0; p < image.alpha.size(); ++p) {
      pixels.replace(4 * p, 3, image.donnees, 3 * p, 3);
      pixels[4 * p + 3] = image.alpha[p];
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.largeur);
  png.height = static_cast<png_uint_32>(image.hauteur);
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const std::string& source = alpha ? pixels : image.donnees;
  png_alloc_size_t taille = 0;
  // The first call, with a null buffer, only reports the size needed in taille; the second writes
  // into a buffer of that size, and the string is then cut to the size written.
  if (!png_image_write_to_memory(&png, nullptr, &taille, 0, source.data(), 0, nullptr)) return std::nullopt;
  std::string octets(taille, '\0');
  if (!png_image_write_to_memory(&png, octets.data(), &taille, 0, source.data(), 0, nullptr))
    return std::nullopt;
  octets.resize(taille);
  return "data:image/png;base64," + encoderBase64(octets);
}

}  // namespace

std::optional<std::string> preparerImageReglages(std::string_view dataUrl, CadreImage cadre) {
  const std::optional<Image> image = lireImage(dataUrl);
  if (!image) return std::nullopt;
  // The box in points, over 72 per inch, times 300: a 108 by 72 box gives 450 by 300 pixels.
  const double largeurMax = std::ceil(cadre.largeur * kPointsImpression / kPointsParPouce);
  const double hauteurMax = std::ceil(cadre.hauteur * kPointsImpression / kPointsParPouce);
  const double echelle = std::min(largeurMax / image->largeur, hauteurMax / image->hauteur);
  // Any JPEG, or an image already within its box on both sides, is returned as the same data URL,
  // so a small WebP stays WebP. A 900 by 600 PNG in the box above gets echelle 0.5 and becomes 450
  // by 300.
  if (image->jpeg || echelle >= 1) return std::string(dataUrl);
  // Rounded sides never go below one pixel.
  return enPng(reduire(*image, std::max(1, static_cast<int>(std::lround(image->largeur * echelle))),
                       std::max(1, static_cast<int>(std::lround(image->hauteur * echelle)))));
}

}  // namespace velorin::documents
