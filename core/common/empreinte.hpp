#pragma once

#include <string>
#include <string_view>

namespace velorin {

// SHA-256 of the bytes, as 64 lower-case hexadecimal characters.
std::string empreinteSha256(std::string_view octets);

}  // namespace velorin
