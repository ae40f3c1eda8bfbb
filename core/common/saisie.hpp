#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Lower case as the page's toLowerCase() gives it for the letters a French-speaking user
// types (ASCII, Latin-1 and Latin Extended-A); other characters are kept as they are.
// Identifiants are compared through it on the host and in collaborators' browsers alike.
std::string enMinuscules(std::string_view texte);

// Exactly six ASCII digits.
bool estPinValide(std::string_view pin);

}  // namespace velorin
