#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin {
class Ecriture;
}

namespace velorin::collab {

// The team's invitations (newest first, at most 30) as the store keeps them: the `meta` entry
// "invitations_equipe". The Wi-Fi routes read and change them only through these two.
inline constexpr std::string_view kCleInvitations = "invitations_equipe";

// The list, or an empty array when none is stored or the stored value is not a list.
Resultat<nlohmann::json> lireInvitations(Ecriture& ecriture);
Resultat<Rien> ecrireInvitations(Ecriture& ecriture, const nlohmann::json& liste);

}  // namespace velorin::collab
