#pragma once

#include <string>
#include <string_view>

#include "core/collab/collaboration_wifi.hpp"
#include "server/http/routeur.hpp"

namespace velorin::server {

// The seven collaborator routes, each matched on its exact path and method; anything else goes
// on to the files (so GET /api/wifi/login gets the entry document). `collaboration` must
// outlive the routes.
RoutesApi routesWifi(collab::CollaborationWifi& collaboration);

// The first query pair named exactly `nom`, percent-decoded ("+" is a space); empty when none.
std::string parametreRequete(std::string_view query, std::string_view nom);

// HTTP status of a route's outcome.
int statutHttp(collab::Issue issue);

}  // namespace velorin::server
