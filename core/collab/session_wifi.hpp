#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::collab {

inline constexpr std::int64_t kDureeSessionMs = 86'400'000;    // 24 hours from login
inline constexpr std::int64_t kInactiviteSessionMs = 300'000;  // 5 minutes without a request
inline constexpr std::size_t kLongueurLibelleAppareil = 80;

// 64 lower-case hexadecimal characters from the system's cryptographic generator.
std::string nouveauJeton();

// Where a session is filed in the store: the token's SHA-256, so that a lookup by the token
// a client sends compares digests of it, never the secret itself byte by byte.
std::string cleDeSession(std::string_view jeton);

// The session record of a login: token, account, device, times; `id` is its store key.
nlohmann::json nouvelleSession(const std::string& jeton, const nlohmann::json& compte,
                               const std::string& libelleAppareil, std::int64_t maintenantMs);

// The device label a login sends: its first 80 characters (never a split character) when it is
// text, else "Appareil collaborateur".
std::string libelleAppareil(const nlohmann::json& valeur);

// The checks of a session presented again, in their order: the French refusal, or nothing
// with `derniere_activite_ms` moved to now. A refusal for expiry, idleness or a revoked account
// marks the session revoked for good. `compte` is the session's account as stored now, or null.
std::optional<std::string> refusDeSession(nlohmann::json& session, const nlohmann::json* compte,
                                          std::int64_t maintenantMs);

// Not revoked, within 24 hours and used in the last 5 minutes.
bool sessionActive(const nlohmann::json& session, std::int64_t maintenantMs);

// The session as the host's screens see it: its record without the store key.
nlohmann::json vueSession(nlohmann::json session);

}  // namespace velorin::collab
