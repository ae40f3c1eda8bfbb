#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::documents {

// Code points of UTF-8 text, a malformed sequence read as U+FFFD; `debuts`, when given, receives
// the byte where each code point starts, then the text's length.
std::u32string pointsDeCode(std::string_view utf8, std::vector<std::size_t>* debuts = nullptr);

}  // namespace velorin::documents
