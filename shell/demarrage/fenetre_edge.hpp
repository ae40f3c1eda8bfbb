#pragma once

#include <string>
#include <string_view>

namespace velorin::shell {

// One argument as the Windows C runtime splits a command line back (CommandLineToArgvW's
// rules): quotes only when needed, backslashes doubled only before a quote.
std::string argumentWindows(std::string_view argument);

// The command line that shows the page in an Edge app-mode window of its own, with its web
// storage under the data folder so it follows the firm's data, not the Windows profile, at the
// window's first size, 1200 × 800.
std::string ligneCommandeEdge(std::string_view programme, std::string_view adresse,
                              std::string_view dossierProfil);

}  // namespace velorin::shell
