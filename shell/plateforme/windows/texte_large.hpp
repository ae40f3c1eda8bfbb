#pragma once

#include <string>
#include <string_view>

namespace velorin::shell::plateforme {

// Windows speaks UTF-16 in every W function; the rest of the program speaks UTF-8.
std::wstring large(std::string_view utf8);
std::string utf8(std::wstring_view large);

// The text of a Windows error code, in UTF-8.
std::string texteErreurWindows(unsigned long code);

}  // namespace velorin::shell::plateforme
