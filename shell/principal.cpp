// Start-up: options, data folder held for this process alone, host bridge on 127.0.0.1, ready line, then the
// window or, without a display, a wait for Ctrl+C or SIGTERM.
#include "shell/principal.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/common/chemin_utf8.hpp"
#include "server/http/erreur_port.hpp"
#include "server/pont_hote/pont_hote.hpp"
#include "shell/demarrage/application.hpp"
#include "shell/demarrage/configuration.hpp"
#include "shell/demarrage/options.hpp"
#include "shell/demarrage/port_hote.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/pont/appel_commande.hpp"

// Returns 2 for unreadable options, 1 for any other start-up failure and 0 after a normal stop.
int velorin::shell::principal(const std::vector<std::string>& arguments) {
  using namespace velorin::shell;
  auto options = lireOptions(arguments);
  if (!options) {
    // Since the options could not be read, the no-window flag is looked up in the raw arguments to
    // decide how to show the error.
    const bool fenetre = std::find(arguments.begin(), arguments.end(), "--sans-fenetre") == arguments.end();
    plateforme::afficherEchecDemarrage(options.message() + '\n' + USAGE, fenetre);
    return 2;
  }
  const bool fenetreDemandee = !options.valeur().sansFenetre;
  // Prefixes each start-up error with MESSAGE_ECHEC_DEMARRAGE and gives exit code 1, e.g.
  // echecDemarrage("x") shows the message followed by " : x".
  const auto echecDemarrage = [fenetreDemandee](std::string_view erreur) {
    plateforme::afficherEchecDemarrage(std::string(MESSAGE_ECHEC_DEMARRAGE) + " : " + std::string(erreur),
                                       fenetreDemandee);
    return 1;
  };
  plateforme::preparerSignauxArret();

  const plateforme::DossiersUtilisateur dossiers = plateforme::dossiersUtilisateur();
  // A data folder given as an option overrides the platform's default folder.
  const std::filesystem::path donnees = options.valeur().donnees.value_or(dossiers.donnees);
  // Held until the process ends, so past the store's closing.
  auto verrou = plateforme::verrouillerDonnees(donnees);
  if (!verrou)
    return echecDemarrage("dossier de données " + velorin::texteUtf8(donnees) +
                          " impossible à réserver : " + verrou.message());
  // A successful but empty lock means another instance already holds the folder.
  if (!verrou.valeur()) {
    plateforme::afficherEchecDemarrage(std::string(MESSAGE_DEJA_OUVERTE), fenetreDemandee);
    return 1;
  }
  auto creation = Application::creer(donnees, dossiers.documents, &plateforme::ouvrirParDefaut);
  if (!creation) return echecDemarrage(creation.message());
  const std::unique_ptr<Application> application = std::move(creation).valeur();

  // The bridge serves the application's resources and commands, and is given the application's
  // token.
  velorin::server::PontHote pont(application->ressources(), executeurHttp(application->registre()),
                                 application->jeton());
  std::uint16_t port = 0;
  // ouvrirPortHote starts the bridge through the callback. A system_error is explained by
  // causeErreurPort using the requested port, or 0 when none was given.
  try {
    port = ouvrirPortHote(donnees, options.valeur().portHote,
                          [&pont](std::uint16_t p) { return pont.demarrer(p); });
  } catch (const std::system_error& e) {
    return echecDemarrage(velorin::server::causeErreurPort(e.code(), options.valeur().portHote.value_or(0)));
  } catch (const std::exception& e) {
    return echecDemarrage(e.what());
  }
  const std::string adresse = "http://127.0.0.1:" + std::to_string(port) + "/?jeton=" + application->jeton();
  std::cout << "Velorin prêt : " << adresse << std::endl;

  // The trial option forces a window. Otherwise a window opens unless it was disabled or no
  // display is available.
  const bool fenetre =
      options.valeur().essaiFenetre || (!options.valeur().sansFenetre && plateforme::affichageDisponible());
  if (!fenetre) {
    plateforme::attendreSignalArret();
  } else if (auto issue = plateforme::executerFenetre({application->ressources(), application->registre(),
                                                       application->dossierDonnees(), adresse,
                                                       options.valeur().essaiFenetre});
             !issue) {
    // The bridge is stopped before a window failure is reported, just as on the normal path below.
    pont.arreter();
    return echecDemarrage(issue.message());
  }
  pont.arreter();
  return 0;
}
