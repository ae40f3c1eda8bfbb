#pragma once

// Everything that differs between operating systems, one function per concern; each OS has
// its own file set under plateforme/<os>/ and only that set is compiled.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/common/resultat.hpp"
#include "server/fichiers/source_fichiers.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell::plateforme {

// Tells why the program does not start (a refusal or a failure, in French): on the error
// output, and, when `fenetre` (no --sans-fenetre) on a system where a program started from its
// shortcut has no console, in a message box too.
void afficherEchecDemarrage(const std::string& message, bool fenetre);

// User folders, read from the environment the way the desktop defines them.
struct DossiersUtilisateur {
  std::filesystem::path documents;  // where saved documents go
  std::filesystem::path donnees;    // default data folder of the application
};
DossiersUtilisateur dossiersUtilisateur();

// Opens a file path or a link with the desktop's default program and returns at once;
// a failure to start it carries the system's error text.
Resultat<Rien> ouvrirParDefaut(const std::string& cible);

// This process's hold on one data folder, so that a second start on it stops instead of
// running a second store (and a second Wi-Fi server) beside the first. Destroying it lets go;
// the system lets go too when the process dies, however it dies, so a crash never leaves the
// folder held.
class VerrouDonnees {
 public:
  virtual ~VerrouDonnees() = default;
};

// Takes the hold, creating the folder when it is missing: an advisory lock on the file
// "velorin.verrou" inside it, kept open. A null hold when another process already has it; a
// failure carries the system's error text.
Resultat<std::unique_ptr<VerrouDonnees>> verrouillerDonnees(const std::filesystem::path& dossier);

// Stop requests (Ctrl+C, SIGTERM): once prepared, they no longer end the process but wake
// attendreSignalArret(), or close the window while it is open.
void preparerSignauxArret();
void attendreSignalArret();

// Whether a window can be shown at all (a graphical session exists).
bool affichageDisponible();

struct ParametresFenetre {
  const server::SourceFichiers& fichiers;      // the embedded front end
  const Registre& registre;                    // what window.velorin.invoke reaches
  std::filesystem::path dossierDonnees;        // the web view's storage lives under it
  std::string adresse;                         // the host bridge's ready address
  std::optional<std::filesystem::path> essai;  // test switch: see Options::essaiFenetre
};

// Shows the window and runs its event loop until it is closed or a stop is requested.
Resultat<Rien> executerFenetre(const ParametresFenetre& parametres);

}  // namespace velorin::shell::plateforme
