#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velorin {

// One audit entry. `hash_courant` is the SHA-256 of the chained text, which links it to the
// entry written before it.
struct EntreeJournal {
  std::string id;
  std::string horodatage;
  std::string utilisateur;
  std::string action;
  std::string cible;
  std::string details;
  std::string hash_precedent;
  std::string hash_courant;
};

void to_json(nlohmann::json& j, const EntreeJournal& e);
void from_json(const nlohmann::json& j, EntreeJournal& e);

struct BilanJournal {
  bool intact = true;
  std::int64_t total = 0;
  std::optional<std::int64_t> anomalieIndex;  // 0-based position of the first failing entry
};

void to_json(nlohmann::json& j, const BilanJournal& b);

inline constexpr const char* kHashInitial =
    "0000000000000000000000000000000000000000000000000000000000000000";

// hash_precedent|horodatage|utilisateur|action|cible|details
std::string texteChaine(const EntreeJournal& e);
// Lower-case hexadecimal SHA-256 of the chained text.
std::string empreinteEntree(const EntreeJournal& e);

}  // namespace velorin
