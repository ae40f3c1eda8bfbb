#pragma once

#include <nlohmann/json.hpp>

#include "core/common/resultat.hpp"

namespace velorin {
class Ecriture;
}

namespace velorin::collab {

// The team's invitations (newest first, at most 30) as the team screen stores them, in the
// `invitations` table. The Wi-Fi routes read them and change their states only through these.
Resultat<nlohmann::json> lireInvitations(Ecriture& ecriture);
// Stores what differs from the store: invitations of unknown codes are added (oldest first, so
// the list keeps its order), a changed `statut` is written to every invitation of its code.
Resultat<Rien> ecrireInvitations(Ecriture& ecriture, const nlohmann::json& liste);

}  // namespace velorin::collab
