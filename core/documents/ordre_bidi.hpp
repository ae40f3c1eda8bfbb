#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velorin::documents {

// Embedding levels of one line of a left-to-right document, by the Unicode bidirectional
// algorithm (FriBidi): even levels read left to right, odd ones right to left. A line with no
// right-to-left letter is all level 0.
std::vector<std::uint8_t> niveauxBidi(std::u32string_view points);

// The order, left to right on the page, in which runs of these levels (in reading order) are
// drawn: from the highest level down to the lowest odd one, each sequence of runs at that level
// or above is reversed.
std::vector<std::size_t> ordreVisuel(const std::vector<std::uint8_t>& niveaux);

}  // namespace velorin::documents
