/*
 * Runs the pre-save checks of each catalogue field. validerFiche looks up each field's value, and
 * erreurDuChamp applies the emptiness, date and sign rules in turn, stopping at the first that
 * fails.
 */
#include "core/champs/validation.hpp"

#include <optional>

#include "core/champs/dates.hpp"
#include "core/champs/espaces.hpp"
#include "core/champs/nombres.hpp"

namespace velorin {
namespace {

using nlohmann::json;

// A missing key, null, or blank text all count as empty, so "  " in a required field is refused.
bool estVide(const json* valeur) {
  return !valeur || valeur->is_null() ||
         (valeur->is_string() && estBlanc(valeur->get_ref<const std::string&>()));
}

std::optional<std::string> erreurDuChamp(const Champ& champ, const json* valeur) {
  if (estVide(valeur)) {
    if (!champ.obligatoire) return std::nullopt;
    return "Le champ « " + champ.libelle + " » est obligatoire.";
  }
  if (champ.type == TypeChamp::date) {
    // A date that is not text, such as a number, is checked through its JSON text, which lacks the
    // JJ/MM/AAAA shape and gets the format message.
    const auto date = validerDate(valeur->is_string() ? valeur->get<std::string>() : valeur->dump());
    if (!date) return date.message();
  }
  // Text that does not read as a number gives 0 from lireNombre and passes; only a readable
  // negative value is refused.
  if ((champ.type == TypeChamp::entier || champ.type == TypeChamp::montant) && lireNombre(*valeur) < 0) {
    return "Le champ « " + champ.libelle + " » ne peut pas être négatif.";
  }
  return std::nullopt;
}

}  // namespace

std::vector<ErreurChamp> validerFiche(const Module& module, const json& valeurs) {
  std::vector<ErreurChamp> erreurs;
  for (const Champ& champ : module.champs) {
    const json* valeur = nullptr;
    // A non-object leaves every field empty, so each required field yields its message.
    if (valeurs.is_object()) {
      const auto it = valeurs.find(champ.cle);
      if (it != valeurs.end()) valeur = &*it;
    }
    if (auto message = erreurDuChamp(champ, valeur)) erreurs.push_back({champ.cle, std::move(*message)});
  }
  return erreurs;
}

}  // namespace velorin
