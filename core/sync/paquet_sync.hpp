#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::sync {

inline constexpr const char* kPaquetInvalide = "Fichier de synchronisation invalide.";

// One table of a package against the local records: what is new, what is newer, and the
// conflict entries (`table`, `id`, `local`, `distant`, `source` "paquet") of records that carry
// the same version with other content. Older incoming records are left out.
struct FusionTable {
  std::vector<nlohmann::json> ajoutes;
  std::vector<nlohmann::json> remplaces;
  std::vector<nlohmann::json> conflits;
};
FusionTable fusionnerTable(const std::string& table, const std::vector<nlohmann::json>& locales,
                           const nlohmann::json& entrantes);

// The package of every module table (training records left out) and the tombstones:
// {nom_fichier "sync-<code produit>-<ms>.json", contenu (indented by 2), suppressions}.
Resultat<nlohmann::json> exporterPaquet(Magasin& magasin, std::string_view codeProduit);

// Applies the package's tombstones, then merges its tables, all in one transaction; added and
// replaced records are written as received. Returns {ajoutes, remplaces, supprimes, conflits}.
Resultat<nlohmann::json> importerPaquet(Magasin& magasin, std::string_view contenu,
                                        const std::string& utilisateur);

}  // namespace velorin::sync
