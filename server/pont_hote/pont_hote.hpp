#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/fichiers/source_fichiers.hpp"

namespace velorin::server {

// What a command gave, already in the bridge's wire form:
// 200 {"ok":true,"resultat":…}, 400 {"ok":false,"erreur":"…"}, 404 for an unknown command.
struct ReponseCommande {
  int statut = 200;
  std::string corpsJson;
};

// Runs one command by name with the raw JSON body of the request (may be malformed).
using ExecuteurCommande = std::function<ReponseCommande(std::string_view commande, std::string_view corps)>;

// The UI and the command bridge over HTTP on 127.0.0.1 only, for a browser on this machine.
// Every /api/hote/<commande> call must carry "Authorization: Bearer <jeton>".
class PontHote {
 public:
  PontHote(const SourceFichiers& fichiers, ExecuteurCommande executeur, std::string jeton);
  ~PontHote();
  PontHote(const PontHote&) = delete;
  PontHote& operator=(const PontHote&) = delete;

  // Binds 127.0.0.1:port (0 = any free port) and serves on background threads.
  // Returns the bound port; throws std::system_error when the port cannot be bound.
  std::uint16_t demarrer(std::uint16_t port);
  void arreter();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorin::server
