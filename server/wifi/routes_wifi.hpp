#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/collab/collaboration_wifi.hpp"
#include "server/http/options_ecouteur.hpp"
#include "server/http/routeur.hpp"

namespace velorin::server {

// A document request carries the settings' images, which no rule keeps small: a phone photo
// of a logo, a signature or a stamp is commonly 2 to 8 MB, and three of them in base64 take up
// to about 32 MB. A mutation keeps the listener's usual 4 MiB. Both have their session checked
// on the header, so only a valid session may send that much.
inline constexpr std::size_t kTailleMaxDocument = 33'554'432;
// What anyone on the network may make the host receive: the routes that need no session (a
// login, an invitation code, a salt, the info) carry a few hundred bytes.
inline constexpr std::size_t kTailleMaxSansSession = 16'384;
// Rows of one document drawn for a phone: past this, drawing takes long enough to keep the
// other phones' documents waiting; such a statement is printed from the host.
inline constexpr std::size_t kLignesMaxDocumentWifi = 2'000;
// The slowest upload a document's body is waited for (a poor Wi-Fi link, 4 Mbit/s): 64 s more
// for the largest, a few for a usual one.
inline constexpr std::size_t kDebitMinimalWifi = 524'288;

// The seven collaborator routes and the document route, each matched on its exact path and
// method; anything else goes on to the files (so GET /api/wifi/login gets the entry document).
// A document is drawn on the listener's queue of long work. `collaboration` must outlive the
// routes.
RoutesApi routesWifi(collab::CollaborationWifi& collaboration);

// Decided on the header, before any byte of the body: a Host that is not this machine's (421,
// see hoteAdmis with `nomMachine`), a POST whose Content-Type is not JSON (415: a page of
// another site cannot send JSON here without asking first, which this listener never allows),
// a session checked on the mutation and document routes, and the body caps above (413).
ControleEntete controleWifi(collab::CollaborationWifi& collaboration, std::string nomMachine);

// Sent with every answer of the Wi-Fi listener: the page's content policy, which also forbids
// framing it in another site's page, no type guessing by the browser, no address in Referer.
EntetesHttp entetesWifi();

// The first query pair named exactly `nom`, percent-decoded ("+" is a space); empty when none.
std::string parametreRequete(std::string_view query, std::string_view nom);

// The revision named by `depuis`, digits only; none otherwise, and the full snapshot is answered.
std::optional<std::int64_t> revisionDepuis(std::string_view query);

// HTTP status of a route's outcome.
int statutHttp(collab::Issue issue);

}  // namespace velorin::server
