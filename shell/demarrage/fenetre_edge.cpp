/*
 * Quotes each argument the way the Windows runtime splits a command line, then joins the Edge
 * app-mode command line from these quoted pieces.
 */
#include "shell/demarrage/fenetre_edge.hpp"

#include "shell/demarrage/configuration.hpp"

namespace velorin::shell {

std::string argumentWindows(std::string_view argument) {
  // Non-empty text with no blank or quote goes out as it is; an empty argument still gets "" so it
  // is not lost.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos)
    return std::string(argument);
  std::string ligne = "\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t barres = 0;
    while (i < argument.size() && argument[i] == '\\') {
      ++barres;
      ++i;
    }
    if (i == argument.size()) {
      // The closing quote follows: every backslash before it must stay a backslash.
      ligne.append(barres * 2, '\\');
      break;
    }
    // Before a quote, n backslashes become 2n+1: a\"b becomes "a\\\"b".
    if (argument[i] == '"') {
      ligne.append(barres * 2 + 1, '\\');
    } else {
      ligne.append(barres, '\\');
    }
    ligne += argument[i];
  }
  ligne += '"';
  return ligne;
}

std::string ligneCommandeEdge(std::string_view programme, std::string_view adresse,
                              std::string_view dossierProfil) {
  return argumentWindows(programme) + ' ' + argumentWindows("--app=" + std::string(adresse)) + ' ' +
         argumentWindows("--user-data-dir=" + std::string(dossierProfil)) +
         " --window-size=" + std::to_string(LARGEUR_FENETRE) + ',' + std::to_string(HAUTEUR_FENETRE) +
         " --no-first-run --no-default-browser-check";
}

}  // namespace velorin::shell
