/*
 * Turns a settings data URL into an Image for a PDF, choosing the decoder from the decoded bytes'
 * signature rather than from the MIME type. lireImage checks the data URL and its base64, then
 * hands the bytes to lireJpeg, lirePng or lireWebp. The PNG and WebP paths decode to RGBA and go
 * through depuisRvba, while JPEG bytes are only parsed for their size and kept whole. Every path
 * checks the pixel count with dimensionsAcceptables before any large allocation, and any failure
 * gives nothing.
 */
#include "core/documents/images.hpp"

#include <png.h>
#include <webp/decode.h>

#include <cstdint>

#include "core/common/base64.hpp"

namespace velorin::documents {
namespace {

// Larger images are refused rather than decoded: a settings picture is a few hundred pixels,
// and a crafted header must not make the program allocate gigabytes.
constexpr std::int64_t kPixelsMax = 25'000'000;

bool dimensionsAcceptables(std::int64_t largeur, std::int64_t hauteur) {
  // The product is taken in 64 bits, so two large sides cannot overflow before the comparison; a
  // zero or negative side is refused.
  return largeur > 0 && hauteur > 0 && largeur * hauteur <= kPixelsMax;
}

unsigned octet(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Size and channels from the frame header; the bytes themselves go into the PDF unchanged. A file
// cut short is refused: after the start of the scan, the compressed data never holds the end
// marker FF D9 but at its end.
std::optional<Image> lireJpeg(std::string_view octets) {
  std::optional<Image> trame;
  // Scanning starts after the two-byte start-of-image marker FF D8, which lireImage has already
  // matched.
  std::size_t i = 2;
  while (i + 4 <= octets.size()) {
    if (octet(octets, i) != 0xFF) return std::nullopt;
    const unsigned marqueur = octet(octets, i + 1);
    // A run of FF bytes is fill before a marker, so one byte is skipped and the next is tried as
    // the marker.
    if (marqueur == 0xFF) {
      ++i;
      continue;
    }
    // The big-endian segment length counts its own two bytes but not the marker, so the next
    // marker is at i + 2 + longueur.
    const std::size_t longueur = octet(octets, i + 2) << 8 | octet(octets, i + 3);
    const bool debutImage =
        marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC;
    if (marqueur == 0xDA) {
      // Start of scan: valid only once a frame header was seen, and only if the end marker appears
      // somewhere after the scan header.
      if (!trame || octets.find("\xFF\xD9", i + 2 + longueur) == std::string_view::npos) return std::nullopt;
      return trame;
    }
    if (debutImage && !trame) {
      // The component count is read at i + 9, after the length, the precision byte at i + 4, then
      // the height and width.
      if (i + 10 > octets.size()) return std::nullopt;
      Image image;
      image.jpeg = true;
      image.hauteur = static_cast<int>(octet(octets, i + 5) << 8 | octet(octets, i + 6));
      image.largeur = static_cast<int>(octet(octets, i + 7) << 8 | octet(octets, i + 8));
      image.composantes = static_cast<int>(octet(octets, i + 9));
      const bool composantesLues = image.composantes == 1 || image.composantes == 3 || image.composantes == 4;
      if (!composantesLues || !dimensionsAcceptables(image.largeur, image.hauteur)) return std::nullopt;
      // The whole file becomes the data, since the PDF embeds it undecoded; only the first frame
      // header counts.
      image.donnees = std::string(octets);
      trame = std::move(image);
    }
    i += 2 + longueur;
  }
  return std::nullopt;
}

// RGBA samples split into colour and soft mask; an alpha that is opaque everywhere is dropped.
Image depuisRvba(int largeur, int hauteur, const std::uint8_t* rvba) {
  Image image;
  image.largeur = largeur;
  image.hauteur = hauteur;
  const std::size_t pixels = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
  image.donnees.resize(pixels * 3);
  image.alpha.resize(pixels);
  bool opaque = true;
  for (std::size_t p = 0; p < pixels; ++p) {
    image.donnees[3 * p] = static_cast<char>(rvba[4 * p]);
    image.donnees[3 * p + 1] = static_cast<char>(rvba[4 * p + 1]);
    image.donnees[3 * p + 2] = static_cast<char>(rvba[4 * p + 2]);
    image.alpha[p] = static_cast<char>(rvba[4 * p + 3]);
    // One pixel below 255 keeps the whole mask: two pixels with alpha 255 and 128 keep "\xFF\x80",
    // while all 255 clears it.
    opaque = opaque && rvba[4 * p + 3] == 0xFF;
  }
  if (opaque) image.alpha.clear();
  return image;
}

std::optional<Image> lirePng(std::string_view octets) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, octets.data(), octets.size())) return std::nullopt;
  if (!dimensionsAcceptables(png.width, png.height)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // The output format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it: width ×
  // height × 4 here.
  png.format = PNG_FORMAT_RGBA;
  std::string rvba(PNG_IMAGE_SIZE(png), '\0');
  // Null background and zero row stride: the rows are packed back to back at the width of the RGBA
  // format.
  if (!png_image_finish_read(&png, nullptr, rvba.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return depuisRvba(static_cast<int>(png.width), static_cast<int>(png.height),
                    reinterpret_cast<const std::uint8_t*>(rvba.data()));
}

std::optional<Image> lireWebp(std::string_view octets) {
  const auto* donnees = reinterpret_cast<const std::uint8_t*>(octets.data());
  int largeur = 0;
  int hauteur = 0;
  // WebPGetInfo reads only the header, so the size is checked before the full decode allocates.
  if (!WebPGetInfo(donnees, octets.size(), &largeur, &hauteur) || !dimensionsAcceptables(largeur, hauteur)) {
    return std::nullopt;
  }
  std::uint8_t* rvba = WebPDecodeRGBA(donnees, octets.size(), &largeur, &hauteur);
  if (!rvba) return std::nullopt;
  Image image = depuisRvba(largeur, hauteur, rvba);
  WebPFree(rvba);
  return image;
}

}  // namespace

std::optional<Image> lireImage(std::string_view dataUrl) {
  constexpr std::string_view kMarqueBase64 = ";base64,";
  if (!dataUrl.starts_with("data:")) return std::nullopt;
  const std::size_t virgule = dataUrl.find(',');
  // The eight characters ending at the comma must be ";base64,": for "data:image/png;base64,AAAA"
  // the comma is at 21 and the check reads from 14. The first test keeps that start from going
  // below zero.
  if (virgule == std::string_view::npos || virgule + 1 < kMarqueBase64.size() ||
      dataUrl.substr(virgule + 1 - kMarqueBase64.size(), kMarqueBase64.size()) != kMarqueBase64) {
    return std::nullopt;
  }
  const Resultat<std::string> decode = decoderBase64(dataUrl.substr(virgule + 1));
  if (!decode) return std::nullopt;
  const std::string_view octets = decode.valeur();
  if (octets.starts_with("\xFF\xD8")) return lireJpeg(octets);
  if (octets.starts_with("\x89PNG")) return lirePng(octets);
  // A WebP file is a RIFF container whose type, bytes 8 to 11, is "WEBP"; the size test keeps
  // substr in range.
  if (octets.size() >= 12 && octets.starts_with("RIFF") && octets.substr(8, 4) == "WEBP")
    return lireWebp(octets);
  return std::nullopt;
}

}  // namespace velorin::documents
