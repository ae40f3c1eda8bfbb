#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velorin::securite {

struct Permissions {
  bool peutEcrire = false;
  bool peutSupprimer = false;
  bool peutGererEquipe = false;
  bool peutGererParametres = false;
  bool peutVoirAudit = false;
};

// One of "proprietaire", "gestionnaire", "operateur", "lecteur"; any other value (or none)
// is a reader, for its rights as for its label.
std::string_view roleNormalise(std::string_view role);
std::string_view libelleRole(std::string_view role);
Permissions permissionsDuRole(std::string_view role);
nlohmann::json enJson(const Permissions& permissions);

// The roles the owner may give a collaborator (never the owner's own).
bool roleDeCollaborateur(std::string_view role);

}  // namespace velorin::securite
