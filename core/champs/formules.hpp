#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "core/catalogue/catalogue.hpp"

namespace velorin {

// Value of a formula of the catalogue on a record's values. Never fails: missing or
// non-numeric inputs count 0, an unknown node counts 0.
double evaluerExpression(const nlohmann::json& expression, const nlohmann::json& valeurs);

// The values with every computed field evaluated, in catalogue order, each result visible to
// the formulas after it. Used before a form save, for examples and for imported rows.
nlohmann::json appliquerCalcules(const Module& module, nlohmann::json valeurs);

// Key figure over the records a list shows. Sums skip records whose status is exactly "Annulée".
double evaluerIndicateur(const FormuleIndicateur& formule, std::span<const nlohmann::json> fiches);
std::vector<double> evaluerIndicateurs(const Module& module, std::span<const nlohmann::json> fiches);

}  // namespace velorin
