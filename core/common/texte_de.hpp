#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velorin {

// The text member `cle` of a JSON object, or "" when it is missing or not text: a stored
// record of another shape reads as empty instead of throwing.
inline std::string texteDe(const nlohmann::json& objet, std::string_view cle) {
  const auto trouve = objet.find(cle);
  return trouve != objet.end() && trouve->is_string() ? trouve->get<std::string>() : std::string();
}

}  // namespace velorin
