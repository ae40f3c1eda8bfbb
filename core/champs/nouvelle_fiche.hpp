#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/catalogue/catalogue.hpp"

namespace velorin {

// One instant seen twice: milliseconds since 1970 (for codes) and the local calendar date.
struct InstantLocal {
  std::int64_t ms = 0;
  int annee = 1970;
  int mois = 1;
  int jour = 1;
};

InstantLocal instantLocal(std::int64_t ms);  // local calendar of this machine

// "CHA-2026-0042": prefix, local year, last four digits of the milliseconds.
std::string codeAutomatique(std::string_view prefixe, const InstantLocal& instant);
std::string dateDuJour(const InstantLocal& instant);  // "JJ/MM/AAAA"

// The values a new-record form opens with: automatic value, else today for a date, else the
// first option of a drop-down, else empty text.
nlohmann::json valeursInitiales(const Module& module, const InstantLocal& instant);

}  // namespace velorin
