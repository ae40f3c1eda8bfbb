/*
 * Builds the values a new record starts with from a single instant. instantLocal converts
 * milliseconds to a local calendar date, codeAutomatique and dateDuJour format that instant, and
 * valeursInitiales picks for each field which value to use.
 */
#include "core/champs/nouvelle_fiche.hpp"

#include <cstdio>
#include <ctime>

namespace velorin {

InstantLocal instantLocal(std::int64_t ms) {
  // Integer division rounds toward zero, so negative milliseconds are shifted first to get the
  // floor: -1 ms gives second -1, not 0.
  const std::time_t secondes = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &secondes);
#else
  localtime_r(&secondes, &local);
#endif
  return {ms, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string codeAutomatique(std::string_view prefixe, const InstantLocal& instant) {
  char suite[32];
  // The double modulo keeps the suffix in 0..9999 even for negative ms; ms 1234567 gives the
  // suffix "4567".
  std::snprintf(suite, sizeof suite, "-%04d-%04d", instant.annee,
                static_cast<int>(((instant.ms % 10000) + 10000) % 10000));
  return std::string(prefixe) + suite;
}

std::string dateDuJour(const InstantLocal& instant) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", instant.jour, instant.mois, instant.annee);
  return texte;
}

nlohmann::json valeursInitiales(const Module& module, const InstantLocal& instant) {
  nlohmann::json valeurs = nlohmann::json::object();
  for (const Champ& champ : module.champs) {
    // A code comes first. Any other automatic value and every date field get today's date. A field
    // with options opens on its first option.
    if (champ.valeurAuto && champ.valeurAuto->sorte == ValeurAuto::Sorte::code) {
      valeurs[champ.cle] = codeAutomatique(champ.valeurAuto->prefixe, instant);
    } else if (champ.valeurAuto || champ.type == TypeChamp::date) {
      valeurs[champ.cle] = dateDuJour(instant);
    } else if (!champ.options.empty()) {
      valeurs[champ.cle] = champ.options.front();
    } else {
      valeurs[champ.cle] = "";
    }
  }
  return valeurs;
}

}  // namespace velorin
