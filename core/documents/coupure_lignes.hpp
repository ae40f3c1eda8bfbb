#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::documents {

// Width in points of one line of text as it will be printed (shaped, kerned).
using LargeurTexte = std::function<double(std::string_view)>;

// The text cut into lines no wider than `largeurMax`: at line feeds, then at spaces and after
// hyphens, a word wider than the whole line being cut between characters. Spaces at a cut are
// dropped; an empty text or paragraph still takes one (empty) line.
std::vector<std::string> couperLignes(std::string_view texte, double largeurMax, const LargeurTexte& largeur);

}  // namespace velorin::documents
