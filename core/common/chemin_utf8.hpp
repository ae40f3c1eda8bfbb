#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velorin {

// Every path built from text, and every path shown as text, goes through these two: on
// Windows a path made from a plain std::string is read in the ANSI code page, so a profile
// folder "Hélène" would silently become another folder.
std::filesystem::path cheminUtf8(std::string_view texte);
std::string texteUtf8(const std::filesystem::path& chemin);

}  // namespace velorin
