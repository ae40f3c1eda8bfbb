#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/common/resultat.hpp"

namespace velorin::securite {
class PosteHote;
}
namespace velorin::collab {
class CollaborationWifi;
}
namespace velorin::server {
class ServeurWifi;
}

namespace velorin::shell {

// Opens a file path or a link with the desktop's default program, without waiting for it;
// a failure carries the system's error text.
using OuvrirParDefaut = std::function<Resultat<Rien>(const std::string& cible)>;

// What the command groups need from the running application, supplied by the shell and
// never by the page. Each group takes what it uses; new shared state joins here.
struct ContexteCommandes {
  std::filesystem::path dossierDonnees;    // the store and wifi_state.json
  std::filesystem::path dossierDocuments;  // where saved documents go, per application folder
  OuvrirParDefaut ouvrirParDefaut;
  securite::PosteHote* poste = nullptr;  // the store and who is unlocked; owned by the Application
  collab::CollaborationWifi* collaboration = nullptr;  // the collaborators' routes on that store
  server::ServeurWifi* wifi = nullptr;                 // their listener, started from the team screen
};

}  // namespace velorin::shell
