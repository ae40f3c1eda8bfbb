/*
 * Reads stored attempt counters from JSON and writes them back, moves them forward after a
 * failure, and words the refusal while a wait runs. A caller reads a row with essaisDe and asks
 * refusDAttente before trying. After a refused login or a wrong code, it charges the row with
 * apresEchec or apresCodeFaux. It then stores the row with enJson, under a key from one of the two
 * key builders.
 */
#include "core/collab/essais_wifi.hpp"

#include <algorithm>

namespace velorin::collab {
namespace {

std::int64_t entierDe(const nlohmann::json& stocke, const char* cle) {
  const auto trouve = stocke.find(cle);
  return trouve != stocke.end() && trouve->is_number_integer() ? trouve->get<std::int64_t>() : 0;
}

}  // namespace

// A missing or non-integer field reads as 0. The count is clamped to 0..1000 before the narrowing
// to int.
Essais essaisDe(const nlohmann::json& stocke) {
  return {static_cast<int>(std::clamp<std::int64_t>(entierDe(stocke, "echecs"), 0, 1000)),
          entierDe(stocke, "bloque_jusqu_ms"), entierDe(stocke, "debut_ms")};
}

nlohmann::json enJson(const std::string& cle, const Essais& essais) {
  return {{"id", cle},
          {"echecs", essais.echecs},
          {"bloque_jusqu_ms", essais.bloqueJusquMs},
          {"debut_ms", essais.debutMs}};
}

Essais apresEchec(Essais essais, std::int64_t maintenantMs) {
  essais.echecs = std::min(essais.echecs + 1, 1000);
  if (essais.echecs >= kEchecsAvantAttente) {
    std::int64_t attente = kPremiereAttenteMs;
    // Worked example: at 5 failures the wait is 30 s. At 7 failures it doubles twice, to 120 s.
    // Once the wait reaches the cap the loop stops, and the min on the next line holds it at 900
    // 000 ms.
    for (int n = kEchecsAvantAttente; n < essais.echecs && attente < kAttenteMaxMs; ++n) attente *= 2;
    essais.bloqueJusquMs = maintenantMs + std::min(attente, kAttenteMaxMs);
  }
  return essais;
}

Essais apresCodeFaux(Essais essais, std::int64_t maintenantMs) {
  // Once the window has ended, the shared budget starts again at this instant with no failures.
  if (maintenantMs >= essais.debutMs + kFenetreCodesMs) essais = {0, 0, maintenantMs};
  // The wait ends with the current window, not a fixed time after this failure.
  if (++essais.echecs >= kCodesFauxParFenetre) essais.bloqueJusquMs = essais.debutMs + kFenetreCodesMs;
  return essais;
}

std::optional<std::string> refusDAttente(const Essais& essais, std::int64_t maintenantMs) {
  if (essais.bloqueJusquMs <= maintenantMs) return std::nullopt;
  // Rounds up: 1 ms left gives 1 s, and 1001 ms gives 2 s.
  const std::int64_t secondes = (essais.bloqueJusquMs - maintenantMs + 999) / 1000;
  return "Trop d'essais : réessayez dans " + std::to_string(secondes) + " s.";
}

std::string cleEssaisAdresse(const std::string& adresse) { return "adresse:" + adresse; }
std::string cleEssaisAdresseCompte(const std::string& adresse, const std::string& identifiant) {
  return "adresse:" + adresse + "|compte:" + identifiant;
}

}  // namespace velorin::collab
