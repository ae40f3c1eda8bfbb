#pragma once

#include <nlohmann/json.hpp>

#include "core/common/resultat.hpp"
#include "core/securite/session_hote.hpp"

namespace velorin::parametres {

// The organisation settings as every screen reads them: the stored object over the defaults.
Resultat<nlohmann::json> lireStructure(Magasin& magasin, securite::SessionHote& session);

// Stores the object as given, with its "MAJ_PARAMETRES" entry in the same transaction;
// returns it laid over the defaults. Only the settings right may.
Resultat<nlohmann::json> enregistrerStructure(Magasin& magasin, securite::SessionHote& session,
                                              const nlohmann::json& structure);

}  // namespace velorin::parametres
