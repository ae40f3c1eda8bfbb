#include "core/collab/essais_wifi.hpp"

#include <algorithm>

namespace velorin::collab {

Essais essaisDe(const nlohmann::json& stocke) {
  Essais essais;
  if (const auto e = stocke.find("echecs"); e != stocke.end() && e->is_number_integer()) essais.echecs = *e;
  if (const auto b = stocke.find("bloque_jusqu_ms"); b != stocke.end() && b->is_number_integer())
    essais.bloqueJusquMs = *b;
  return essais;
}

nlohmann::json enJson(const std::string& cle, const Essais& essais) {
  return {{"id", cle}, {"echecs", essais.echecs}, {"bloque_jusqu_ms", essais.bloqueJusquMs}};
}

Essais apresEchec(Essais essais, std::int64_t maintenantMs) {
  essais.echecs = std::min(essais.echecs + 1, 1000);
  if (essais.echecs >= kEchecsAvantAttente) {
    std::int64_t attente = kPremiereAttenteMs;
    for (int n = kEchecsAvantAttente; n < essais.echecs && attente < kAttenteMaxMs; ++n) attente *= 2;
    essais.bloqueJusquMs = maintenantMs + std::min(attente, kAttenteMaxMs);
  }
  return essais;
}

std::optional<std::string> refusDAttente(const Essais& essais, std::int64_t maintenantMs) {
  if (essais.bloqueJusquMs <= maintenantMs) return std::nullopt;
  const std::int64_t secondes = (essais.bloqueJusquMs - maintenantMs + 999) / 1000;
  return "Trop d'essais : réessayez dans " + std::to_string(secondes) + " s.";
}

std::string cleEssaisCompte(const std::string& identifiant) { return "compte:" + identifiant; }
std::string cleEssaisAdresse(const std::string& adresse) { return "adresse:" + adresse; }

}  // namespace velorin::collab
