#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velorin::collab {

// Refused logins and invitation checks, counted per client address and, for logins, per address
// and account together: a 6-digit PIN or code would otherwise be found online in hours. Never per
// account alone, or a stranger failing on purpose would lock the owner out of every device. After
// 5 failures in a row every attempt of that counter waits 30 s, and each further failure doubles
// the wait, up to 15 minutes; a success clears it.
inline constexpr int kEchecsAvantAttente = 5;
inline constexpr std::int64_t kPremiereAttenteMs = 30'000;
inline constexpr std::int64_t kAttenteMaxMs = 900'000;

// Invitation codes, all addresses together: a stranger may take as many addresses as the network
// has free, and a live code is 6 digits for 15 minutes. Past 20 wrong codes within 10 minutes
// every address waits for the end of those 10 minutes, which keeps guessing one live code out of
// reach (about 40 tries of a million in its life).
inline constexpr int kCodesFauxParFenetre = 20;
inline constexpr std::int64_t kFenetreCodesMs = 600'000;

// One counter as stored in `essais_wifi`: {id, echecs, bloque_jusqu_ms, debut_ms}; `debut_ms` is
// the start of the shared budget's window.
struct Essais {
  int echecs = 0;
  std::int64_t bloqueJusquMs = 0;
  std::int64_t debutMs = 0;
};

Essais essaisDe(const nlohmann::json& stocke);
nlohmann::json enJson(const std::string& cle, const Essais& essais);

// The counter after one more failure at `maintenantMs`.
Essais apresEchec(Essais essais, std::int64_t maintenantMs);
// The shared budget of invitation codes after one more wrong code.
Essais apresCodeFaux(Essais essais, std::int64_t maintenantMs);

// "Trop d'essais : réessayez dans <n> s." while the wait runs, n rounded up.
std::optional<std::string> refusDAttente(const Essais& essais, std::int64_t maintenantMs);

// Store keys of the counters an attempt is charged to.
std::string cleEssaisAdresse(const std::string& adresse);
std::string cleEssaisAdresseCompte(const std::string& adresse, const std::string& identifiant);
inline constexpr const char* kCleCodesFaux = "codes:tous";

}  // namespace velorin::collab
