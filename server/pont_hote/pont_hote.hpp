#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/fichiers/source_fichiers.hpp"
#include "server/pont_hote/executeur_commande.hpp"

namespace velorin::server {

// The UI and the command bridge over HTTP on 127.0.0.1 only, for a browser on this machine.
// Every /api/hote/<commande> call must carry "Authorization: Bearer <jeton>". The files
// are served as the window gets them (no Wi-Fi marker).
class PontHote {
 public:
  // `fichiers` must outlive the bridge. `secoursDist`: development trees only, files
  // missing from `fichiers` are read from "../dist" under the working directory.
  PontHote(const SourceFichiers& fichiers, ExecuteurCommande executeur, std::string jeton,
           bool secoursDist = false);
  ~PontHote();
  PontHote(const PontHote&) = delete;
  PontHote& operator=(const PontHote&) = delete;

  // Binds 127.0.0.1:port (0 = any free port) and serves on background threads.
  // Returns the bound port; throws std::system_error when the port cannot be bound.
  std::uint16_t demarrer(std::uint16_t port);
  // Stops accepting and waits (at most half a second) for the requests already begun.
  void arreter();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorin::server
