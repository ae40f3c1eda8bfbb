#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace velorin {

// A record's `version_enregistrement` as a whole number (a stored 2.0 reads as 2), or nothing
// when it is missing or not a number; each caller says what "no version" counts as.
inline std::optional<std::int64_t> versionEnregistrement(const nlohmann::json& fiche) {
  const auto trouve = fiche.find("version_enregistrement");
  if (trouve == fiche.end() || !trouve->is_number()) return std::nullopt;
  return trouve->is_number_float() ? static_cast<std::int64_t>(trouve->get<double>())
                                   : trouve->get<std::int64_t>();
}

}  // namespace velorin
