#pragma once

#include <string_view>

namespace velorin {

inline constexpr const char* kRefusCaractereNul =
    "Texte refusé : le caractère nul (U+0000) n'est admis dans aucun champ.";

// Whether a JSON text holds U+0000 in one of its strings or member names. JSON can only write
// that character as the escape \u0000, so the text is searched, never parsed: SQLite's JSON
// functions stop reading a string at it, and what they read back would no longer be what was
// stored.
bool contientCaractereNul(std::string_view texteJson);

}  // namespace velorin
