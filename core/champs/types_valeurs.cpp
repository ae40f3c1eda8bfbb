/*
 * Checks only the JSON kind of each catalogue field's value. typeAccepte decides per field type,
 * and refusDeType walks the module's fields in catalogue order and reports the first mismatch.
 */
#include "core/champs/types_valeurs.hpp"

namespace velorin {
namespace {

bool typeAccepte(TypeChamp type, const nlohmann::json& valeur) {
  // Null passes for every field type.
  if (valeur.is_null()) return true;
  switch (type) {
    case TypeChamp::entier:
    case TypeChamp::montant:
      return valeur.is_number() || valeur.is_string();
    case TypeChamp::calcule:
      return true;
    case TypeChamp::texte:
    case TypeChamp::date:
    case TypeChamp::select:
    case TypeChamp::statut:
    case TypeChamp::textarea:
      break;
  }
  return valeur.is_string();
}

}  // namespace

std::optional<std::string> refusDeType(const Module& module, const nlohmann::json& valeurs) {
  for (const Champ& champ : module.champs) {
    const auto valeur = valeurs.find(champ.cle);
    // Absent keys are not checked. The first refused field ends the scan, so at most one message
    // comes back.
    if (valeur == valeurs.end() || typeAccepte(champ.type, *valeur)) continue;
    const bool nombre = champ.type == TypeChamp::entier || champ.type == TypeChamp::montant;
    return "Valeur refusée pour le champ « " + champ.libelle +
           " » : " + (nombre ? "un nombre est attendu." : "un texte est attendu.");
  }
  return std::nullopt;
}

}  // namespace velorin
