#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Where a saved file goes and what it is called when the page gives no usable name.
inline constexpr std::string_view kDossierParDefaut = "TAVRIX";
inline constexpr std::string_view kFichierParDefaut = "document-tavrix.pdf";

// Makes a folder or file name sent by the page safe to join to a folder: every character
// but ASCII letters, digits, space, "_", "-" and "." becomes one "_" (an accented letter,
// however many bytes it takes, is one character), spaces and dots are trimmed at both ends
// until neither is left there, a name left empty or still holding ".." gives way to the
// default, and a Windows device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, in any case, with
// or without an extension) gets a leading "_".
std::string nettoyerNom(std::string_view nom, std::string_view defaut);

// The name a PDF document is given, wherever it goes: ".pdf" added when the name does not end
// with it (in any case), then cleaned with kFichierParDefaut; an empty name is the default.
std::string nomDocumentPdf(std::string_view nom);

}  // namespace velorin
