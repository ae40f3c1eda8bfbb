#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/documents/mise_en_page.hpp"

namespace velorin::documents {

// A settings image as it is to be stored, made once when the settings are saved: read whole, and
// no larger in pixels than its box needs at 300 dpi, so a document embeds it as it is. A JPEG is
// kept as it came, since documents embed it without decoding; a larger PNG or WebP becomes a
// reduced PNG. Nothing when it cannot be read whole (truncated, damaged, another format).
std::optional<std::string> preparerImageReglages(std::string_view dataUrl, CadreImage cadre);

}  // namespace velorin::documents
