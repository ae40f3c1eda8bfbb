#pragma once

#include <string_view>

namespace velorin::shell {

// The media type of an embedded file, from its extension; unknown ones are plain bytes.
std::string_view typeContenu(std::string_view chemin);

}  // namespace velorin::shell
