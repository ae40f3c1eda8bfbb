#pragma once

#include <nlohmann/json.hpp>

namespace velorin {

// A stored value read as a tombstone list: anything but an array reads as empty.
nlohmann::json listeTombstones(const nlohmann::json& valeur);

// Adds `ajouts` to `liste`, one entry per table and id: an entry for a pair already present
// replaces it where it stands, a new pair goes to the end; beyond 2 000 the oldest pairs go.
nlohmann::json fusionnerListes(nlohmann::json liste, const nlohmann::json& ajouts);

}  // namespace velorin
