/*
 * Dispatches in a fixed order, so OPTIONS never reaches a route and API routes can claim GET paths
 * before the files do.
 */
#include "server/http/routeur.hpp"

#include <utility>

namespace velorin::server {

Routeur::Routeur(ServeurFichiers fichiers, RoutesApi api)
    : fichiers_(std::move(fichiers)), api_(std::move(api)) {}

ReponseHttp Routeur::traiter(const RequeteHttp& requete) const {
  if (requete.methode == "OPTIONS") return reponseTexte(204, "");
  // An empty api_ is skipped, and a route that gives no value passes the request on to the files.
  if (api_) {
    if (auto reponse = api_(requete)) return std::move(*reponse);
  }
  if (requete.methode == "GET" || requete.methode == "HEAD") return fichiers_.servir(requete.chemin);
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace velorin::server
