#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::shell {

// The few environment variables the shell reads, by name. Kept as a plain map so the
// folder rules can be tested without touching the process's environment.
using Environnement = std::map<std::string, std::string, std::less<>>;

// A variable that is set and not empty; an empty value would turn a folder into a
// path relative to wherever the process happened to start.
inline std::optional<std::string> variable(const Environnement& env, std::string_view nom) {
  const auto trouve = env.find(nom);
  if (trouve == env.end() || trouve->second.empty()) return std::nullopt;
  return trouve->second;
}

}  // namespace velorin::shell
