#pragma once

#include <string>
#include <string_view>

namespace velorin {

// White space as the front end's scripts see it (ASCII spaces and controls, no-break and narrow
// no-break spaces, the Unicode space separators, BOM), so that "empty" and "trimmed" mean the
// same on both sides. Texts are UTF-8.
std::string_view rogner(std::string_view texte);      // white space removed at both ends
std::string sansAucunEspace(std::string_view texte);  // every white space removed, inside too
bool estBlanc(std::string_view texte);                // nothing but white space

}  // namespace velorin
