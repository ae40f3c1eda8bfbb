#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/collab/collaboration_wifi.hpp"
#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/securite/poste_hote.hpp"
#include "server/wifi/serveur_wifi.hpp"
#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"
#include "shell/ressources/table_ressources.hpp"

namespace velorin::shell {

// What lives as long as the process: the data folder with its open store and the account
// unlocked on it, the embedded front end, the Wi-Fi listener, the command registry and the
// launch jeton that guards the loopback host bridge.
class Application {
 public:
  // Creates the data folder when it is missing and opens the store in it; a failure carries
  // the system's or the store's error text.
  static Resultat<std::unique_ptr<Application>> creer(std::filesystem::path dossierDonnees,
                                                      std::filesystem::path dossierDocuments,
                                                      OuvrirParDefaut ouvrirParDefaut);

  const Registre& registre() const { return registre_; }
  const TableRessources& ressources() const { return ressources_; }
  const std::filesystem::path& dossierDonnees() const { return contexte_.dossierDonnees; }
  // 64 random hex characters, new at each start.
  const std::string& jeton() const { return jeton_; }

 private:
  Application(ContexteCommandes contexte, std::unique_ptr<securite::PosteHote> poste);

  std::unique_ptr<securite::PosteHote> poste_;
  ContexteCommandes contexte_;
  TableRessources ressources_;
  HorlogeSysteme horloge_;
  collab::CollaborationWifi collaboration_;
  server::ServeurWifi wifi_;  // stopped before what it serves goes
  Registre registre_;
  std::string jeton_;
};

}  // namespace velorin::shell
