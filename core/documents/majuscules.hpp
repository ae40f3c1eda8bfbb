#pragma once

#include <string>
#include <string_view>

namespace velorin::documents {

// UTF-8 text in capitals for the letters of French and of the other Latin alphabets of the
// region (ASCII, Latin-1, Latin Extended-A: "état" gives "ÉTAT", "œuvre" "ŒUVRE"); every other
// character is kept as it is.
std::string enMajuscules(std::string_view texte);

}  // namespace velorin::documents
