#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/securite/roles.hpp"

namespace velorin::securite {

// What an action needs of the account that performs it.
enum class Droit { Lire, Ecrire, Supprimer, GererEquipe, GererParametres, VoirAudit };

// The account an action is performed as, as stored at the moment of the action: the one
// unlocked on the host, or a collaborator on the Wi-Fi.
struct Acteur {
  std::string identifiant;
  std::string role;
  Permissions permissions;
  nlohmann::json compte;  // public view, without salt or hashes
};

}  // namespace velorin::securite
