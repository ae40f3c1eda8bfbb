#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace velorin {

// 2^53 − 1: the pages hold numbers as doubles, which keep every whole number up to it exactly. A
// version above it would read back as another one there, and make false conflicts.
inline constexpr std::int64_t kVersionMax = 9'007'199'254'740'991;

inline constexpr const char* kRefusVersion =
    "Version invalide : un nombre entier de 0 à 9007199254740991 est attendu.";
inline constexpr const char* kRefusVersionEpuisee =
    "Cette fiche a atteint sa dernière version possible : enregistrement refusé.";

// A version as given: a whole number from 0 to kVersionMax (a stored 2.0 reads as 2), or nothing
// for anything else.
inline std::optional<std::int64_t> versionValide(const nlohmann::json& valeur) {
  if (valeur.is_number_unsigned()) {
    const auto v = valeur.get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(kVersionMax) ? std::optional(static_cast<std::int64_t>(v))
                                                        : std::nullopt;
  }
  if (valeur.is_number_integer()) {
    const auto v = valeur.get<std::int64_t>();
    return v >= 0 && v <= kVersionMax ? std::optional(v) : std::nullopt;
  }
  if (valeur.is_number_float()) {
    const double v = valeur.get<double>();
    if (v >= 0 && v <= static_cast<double>(kVersionMax) && v == std::floor(v))
      return static_cast<std::int64_t>(v);
  }
  return std::nullopt;
}

// A record's `version_enregistrement` when it is a valid version, or nothing when it is missing
// or anything else; each caller says what "no version" counts as.
inline std::optional<std::int64_t> versionEnregistrement(const nlohmann::json& fiche) {
  const auto trouve = fiche.find("version_enregistrement");
  return trouve == fiche.end() ? std::nullopt : versionValide(*trouve);
}

// The version after `version`, or nothing once the last one is reached.
inline std::optional<std::int64_t> versionSuivante(std::int64_t version) {
  return version < kVersionMax ? std::optional(version + 1) : std::nullopt;
}

}  // namespace velorin
