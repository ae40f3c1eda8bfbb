#pragma once

#include <string>

#include "server/http/options_ecouteur.hpp"
#include "server/http/routeur.hpp"
#include "server/pont_hote/executeur_commande.hpp"

namespace velorin::server {

// POST /api/hote/<commande> guarded by "Authorization: Bearer <jeton>"; any other method
// under /api/hote/ is refused with 405. An empty jeton never authorises anything.
RoutesApi routesHote(ExecuteurCommande executeur, std::string jeton);

// The same refusals, given on the header alone so that the listener never reads the body of
// a call that carries no valid jeton.
ControleEntete controleHote(std::string jeton);

// Same length and same bytes, compared in constant time.
bool jetonsEgaux(std::string_view attendu, std::string_view recu);

}  // namespace velorin::server
