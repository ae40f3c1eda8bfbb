#pragma once

#include <string_view>

namespace velorin {

// The text of catalogue/catalogue.json as it was at build time (generated source).
std::string_view catalogueTexte();

}  // namespace velorin
