#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/collab/collaboration_wifi.hpp"
#include "server/http/connexion.hpp"
#include "server/http/routeur.hpp"

namespace velorin::server {

// A document request carries the settings' images, which no rule keeps small: a phone photo
// of a logo, a signature or a stamp is commonly 2 to 8 MB, and three of them in base64 take up
// to about 32 MB. Every other route keeps the listener's usual 4 MiB.
inline constexpr std::size_t kTailleMaxDocument = 33'554'432;
// The slowest upload a document's body is waited for (a poor Wi-Fi link, 4 Mbit/s): 64 s more
// for the largest, a few for a usual one.
inline constexpr std::size_t kDebitMinimalWifi = 524'288;

// The seven collaborator routes and the document route, each matched on its exact path and
// method; anything else goes on to the files (so GET /api/wifi/login gets the entry document).
// `collaboration` must outlive the routes.
RoutesApi routesWifi(collab::CollaborationWifi& collaboration);

// Decided on the header: a body over 4 MiB is refused on every route but the document route,
// whose session is checked before its body is read, so that only a valid session may send that
// much (a stranger's upload is refused unread).
ControleEntete controleWifi(collab::CollaborationWifi& collaboration);

// The first query pair named exactly `nom`, percent-decoded ("+" is a space); empty when none.
std::string parametreRequete(std::string_view query, std::string_view nom);

// The revision named by `depuis`, digits only; none otherwise, and the full snapshot is answered.
std::optional<std::int64_t> revisionDepuis(std::string_view query);

// HTTP status of a route's outcome.
int statutHttp(collab::Issue issue);

}  // namespace velorin::server
