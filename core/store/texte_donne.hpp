#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velorin {

// A value given as `id` or `op_uuid`, read as text: a text as is, a number or a boolean as JSON
// writes it; empty when absent, null or anything else.
inline std::string texteDonne(const nlohmann::json& valeurs, const char* cle) {
  const auto trouve = valeurs.find(cle);
  if (trouve == valeurs.end() || trouve->is_null()) return {};
  if (trouve->is_string()) return trouve->get<std::string>();
  if (trouve->is_number() || trouve->is_boolean()) return trouve->dump();
  return {};
}

}  // namespace velorin
