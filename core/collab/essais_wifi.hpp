#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velorin::collab {

// Refused logins and invitation checks, counted per account and per client address: a 6-digit
// PIN or code would otherwise be found online in hours. After 5 failures in a row every attempt
// waits 30 s, and each further failure doubles the wait, up to 15 minutes; a success clears it.
inline constexpr int kEchecsAvantAttente = 5;
inline constexpr std::int64_t kPremiereAttenteMs = 30'000;
inline constexpr std::int64_t kAttenteMaxMs = 900'000;

// One counter as stored in `essais_wifi`: {id, echecs, bloque_jusqu_ms}.
struct Essais {
  int echecs = 0;
  std::int64_t bloqueJusquMs = 0;
};

Essais essaisDe(const nlohmann::json& stocke);
nlohmann::json enJson(const std::string& cle, const Essais& essais);

// The counter after one more failure at `maintenantMs`.
Essais apresEchec(Essais essais, std::int64_t maintenantMs);

// "Trop d'essais : réessayez dans <n> s." while the wait runs, n rounded up.
std::optional<std::string> refusDAttente(const Essais& essais, std::int64_t maintenantMs);

// Store keys of the two counters an attempt is charged to.
std::string cleEssaisCompte(const std::string& identifiant);
std::string cleEssaisAdresse(const std::string& adresse);

}  // namespace velorin::collab
