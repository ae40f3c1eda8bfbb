// A settings image (logo, signature, stamp) as anyone may have picked it: whatever its bytes,
// reading it for a document gives a picture whose samples match its size, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/base64.hpp"
#include "core/documents/images.hpp"

namespace {

void exiger(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace velorin;
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  // The type the data URL declares is not trusted: the reader goes by the content.
  const auto image = documents::lireImage("data:image/png;base64," + encoderBase64(octets));
  if (!image) return 0;
  exiger(image->largeur > 0 && image->hauteur > 0);
  if (image->jpeg) return 0;
  const auto pixels = static_cast<std::size_t>(image->largeur) * static_cast<std::size_t>(image->hauteur);
  exiger(image->donnees.size() == pixels * static_cast<std::size_t>(image->composantes));
  exiger(image->alpha.empty() || image->alpha.size() == pixels);
  return 0;
}
