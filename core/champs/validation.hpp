#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.hpp"

namespace velorin {

struct ErreurChamp {
  std::string cle;
  std::string message;
  bool operator==(const ErreurChamp&) const = default;
};

// Checks made before a record is saved, on its values including computed ones: at most one
// message per field, in catalogue order. Empty when the record may be saved.
std::vector<ErreurChamp> validerFiche(const Module& module, const nlohmann::json& valeurs);

}  // namespace velorin
