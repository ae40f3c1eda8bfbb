#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorin::documents {

// An image ready for a PDF: JPEG bytes passed through as they are, or 8-bit samples with their
// transparency apart (the soft mask), empty when the image is opaque.
struct Image {
  int largeur = 0;
  int hauteur = 0;
  bool jpeg = false;
  int composantes = 3;  // 1 grey, 3 RGB, 4 CMYK (JPEG only)
  std::string donnees;
  std::string alpha;
};

// A data URL of the settings ("data:image/png;base64,…"), read by its content: JPEG, PNG or
// WebP. Nothing when it cannot be read: the document then leaves the image out.
std::optional<Image> lireImage(std::string_view dataUrl);

}  // namespace velorin::documents
