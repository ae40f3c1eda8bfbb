#pragma once

#include <string>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin {

// Decodes the page's base64 content: ASCII white space is ignored, reading stops at the
// first "=" (padding is optional), any other character outside the standard alphabet
// refuses the whole text with "Caractère base64 invalide".
Resultat<std::string> decoderBase64(std::string_view texte);

// Standard base64 with padding, as the page's atob reads it.
std::string encoderBase64(std::string_view octets);

}  // namespace velorin
