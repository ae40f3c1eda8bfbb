#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/catalogue/catalogue.hpp"

namespace velorin {

// The first value of a catalogue field whose JSON type its field cannot hold, as the French
// refusal naming the field: texts, dates, lists and statuses hold a text; whole numbers and
// amounts a number, or the text a form input gives. Null clears any field; computed fields are
// evaluated again at every save, so whatever was sent for them is not looked at; keys outside
// the catalogue are the record's metadata and are not checked here.
std::optional<std::string> refusDeType(const Module& module, const nlohmann::json& valeurs);

}  // namespace velorin
