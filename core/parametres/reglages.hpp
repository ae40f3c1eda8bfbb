#pragma once

#include <nlohmann/json.hpp>

#include "core/common/resultat.hpp"
#include "core/securite/acteur.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::parametres {

// The organisation settings as every screen reads them: the stored object over the defaults.
Resultat<nlohmann::json> lireStructure(Magasin& magasin);

// Stores the object as given, its images made ready for documents (an image that cannot be read
// whole refuses the save), with its "MAJ_PARAMETRES" entry in the same transaction; returns it
// laid over the defaults. The entry names the acting account.
Resultat<nlohmann::json> enregistrerStructure(Magasin& magasin, const securite::Acteur& acteur,
                                              const nlohmann::json& structure);

}  // namespace velorin::parametres
