// Start-up: options, data folder held for this process alone, host bridge on 127.0.0.1, ready line, then the
// window or, without a display, a wait for Ctrl+C or SIGTERM.
#include "shell/principal.hpp"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/chemin_utf8.hpp"
#include "server/pont_hote/pont_hote.hpp"
#include "shell/demarrage/application.hpp"
#include "shell/demarrage/configuration.hpp"
#include "shell/demarrage/options.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/pont/appel_commande.hpp"

namespace {

int echecDemarrage(std::string_view erreur) {
  std::cerr << velorin::shell::MESSAGE_ECHEC_DEMARRAGE << " : " << erreur << std::endl;
  return 1;
}

}  // namespace

int velorin::shell::principal(const std::vector<std::string>& arguments) {
  using namespace velorin::shell;
  auto options = lireOptions(arguments);
  if (!options) {
    std::cerr << options.message() << '\n' << USAGE << std::endl;
    return 2;
  }
  plateforme::preparerSignauxArret();

  const plateforme::DossiersUtilisateur dossiers = plateforme::dossiersUtilisateur();
  const std::filesystem::path donnees = options.valeur().donnees.value_or(dossiers.donnees);
  // Held until the process ends, so past the store's closing.
  auto verrou = plateforme::verrouillerDonnees(donnees);
  if (!verrou)
    return echecDemarrage("dossier de données " + velorin::texteUtf8(donnees) +
                          " impossible à réserver : " + verrou.message());
  if (!verrou.valeur()) {
    std::cerr << MESSAGE_DEJA_OUVERTE << std::endl;
    return 1;
  }
  auto creation = Application::creer(donnees, dossiers.documents, &plateforme::ouvrirParDefaut);
  if (!creation) return echecDemarrage(creation.message());
  const std::unique_ptr<Application> application = std::move(creation).valeur();

  velorin::server::PontHote pont(application->ressources(), executeurHttp(application->registre()),
                                 application->jeton());
  std::uint16_t port = 0;
  try {
    port = pont.demarrer(options.valeur().portHote);
  } catch (const std::exception& e) {
    return echecDemarrage(e.what());
  }
  const std::string adresse = "http://127.0.0.1:" + std::to_string(port) + "/?jeton=" + application->jeton();
  std::cout << "Velorin prêt : " << adresse << std::endl;

  const bool fenetre =
      options.valeur().essaiFenetre || (!options.valeur().sansFenetre && plateforme::affichageDisponible());
  if (!fenetre) {
    plateforme::attendreSignalArret();
  } else if (auto issue = plateforme::executerFenetre({application->ressources(), application->registre(),
                                                       application->dossierDonnees(), adresse,
                                                       options.valeur().essaiFenetre});
             !issue) {
    pont.arreter();
    return echecDemarrage(issue.message());
  }
  pont.arreter();
  return 0;
}
