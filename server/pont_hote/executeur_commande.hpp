#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velorin::server {

// What a command gave, already in the bridge's wire form:
// 200 {"ok":true,"resultat":…} or {"ok":false,"erreur":"…"}, 400 for a call whose arguments
// cannot be read, 404 for an unknown command.
struct ReponseCommande {
  int statut = 200;
  std::string corpsJson;
};

// Runs one command by name with the raw JSON body of the request (may be malformed).
// Called on the listener's worker threads, possibly several at once.
using ExecuteurCommande = std::function<ReponseCommande(std::string_view commande, std::string_view corps)>;

}  // namespace velorin::server
