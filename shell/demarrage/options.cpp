/*
 * Parses the command line into Options one switch at a time. A switch that takes a value consumes
 * the next argument, and the first unknown or incomplete switch ends parsing with a French
 * refusal.
 */
#include "shell/demarrage/options.hpp"

#include <charconv>

#include "core/common/chemin_utf8.hpp"

namespace velorin::shell {

namespace {

std::optional<std::uint16_t> lirePort(const std::string& texte) {
  unsigned valeur = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  // Rejects trailing text ("80a"), signs ("-1"), empty text and anything over 65535. "0" is
  // accepted and means any free port.
  if (erreur != std::errc{} || fin != texte.data() + texte.size() || valeur > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(valeur);
}

}  // namespace

Resultat<Options> lireOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // An empty next argument counts as missing, so --donnees "" is refused instead of naming the
    // working directory.
    const bool avecValeur = i + 1 < arguments.size() && !arguments[i + 1].empty();
    if (option == "--sans-fenetre") {
      options.sansFenetre = true;
    } else if (option == "--port-hote") {
      const auto port = avecValeur ? lirePort(arguments[i + 1]) : std::nullopt;
      if (!port)
        return Resultat<Options>::echec("L'option --port-hote attend un numéro de port entre 0 et 65535.");
      options.portHote = *port;
      // Skips the value just read, so it is not taken for a switch.
      ++i;
    } else if (option == "--donnees") {
      if (!avecValeur) return Resultat<Options>::echec("L'option --donnees attend un dossier.");
      options.donnees = cheminUtf8(arguments[++i]);
    } else if (option == "--essai-fenetre") {
      if (!avecValeur) return Resultat<Options>::echec("L'option --essai-fenetre attend un fichier d'image.");
      options.essaiFenetre = cheminUtf8(arguments[++i]);
    } else {
      return Resultat<Options>::echec("Option inconnue : " + option + ".");
    }
  }
  return options;
}

}  // namespace velorin::shell
