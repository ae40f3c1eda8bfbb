#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/common/resultat.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::sync {

inline constexpr const char* kConflitVersion = "Conflit de version : cette fiche a été modifiée ailleurs.";

// The stamped write of a form opened on version `versionBase`: refused with kConflitVersion,
// writing nothing, when the stored record is newer (someone else saved it meanwhile).
Resultat<nlohmann::json> enregistrerSurVersion(Magasin& magasin, const std::string& table,
                                               const nlohmann::json& valeurs, const std::string& utilisateur,
                                               std::int64_t versionBase);

enum class Choix { local, distant };

// Writes the chosen side of a conflict as version max(local, distant) + 1 with a new `op_uuid`
// and `modifie_le` = now, and its "CONFLIT_RESOLU_LOCAL" or "CONFLIT_RESOLU_DISTANT" entry.
Resultat<nlohmann::json> resoudreConflit(Magasin& magasin, const std::string& table,
                                         const nlohmann::json& local, const nlohmann::json& distant,
                                         Choix choix, const std::string& utilisateur);

}  // namespace velorin::sync
