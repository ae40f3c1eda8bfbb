#pragma once

#include <string>
#include <string_view>

namespace velorin::shell {

// Makes a folder or file name sent by the page safe to join to a folder: every character
// but ASCII letters, digits, space, "_", "-" and "." becomes one "_" (an accented letter,
// however many bytes it takes, is one character), spaces and dots are trimmed at both ends
// until neither is left there, a name left empty or still holding ".." gives way to the
// default, and a Windows device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, in any case, with
// or without an extension) gets a leading "_".
std::string nettoyerNom(std::string_view nom, std::string_view defaut);

}  // namespace velorin::shell
