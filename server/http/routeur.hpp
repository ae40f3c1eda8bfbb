#pragma once

#include <functional>
#include <optional>

#include "server/fichiers/serveur_fichiers.hpp"
#include "server/http/reponse.hpp"
#include "server/http/requete.hpp"

namespace velorin::server {

// The routes a listener adds in front of its files (the host bridge's commands, the Wi-Fi
// API). No value: the request is not theirs and goes on to the files.
using RoutesApi = std::function<std::optional<ReponseHttp>(const RequeteHttp&)>;

// OPTIONS → 204; then the API routes; then GET and HEAD → files; anything else → 405.
class Routeur {
 public:
  Routeur(ServeurFichiers fichiers, RoutesApi api);
  ReponseHttp traiter(const RequeteHttp& requete) const;

 private:
  ServeurFichiers fichiers_;
  RoutesApi api_;
};

}  // namespace velorin::server
