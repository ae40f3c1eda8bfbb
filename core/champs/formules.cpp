/*
 * Evaluates the catalogue's formulas. evaluerExpression walks a JSON expression tree over a
 * record's values. appliquerCalcules writes each computed field back into the record in catalogue
 * order. evaluerIndicateur reduces a list of records to one figure. Numbers are read through
 * lireNombre and stored through nombreJson, so a text "12" and a number 12 count the same.
 */
#include "core/champs/formules.hpp"

#include <algorithm>
#include <cmath>

#include "core/champs/nombres.hpp"

namespace velorin {
namespace {

using nlohmann::json;

// The value under `cle` in a record, or nullptr when the record is no object or lacks the key.
const json* valeurDe(const json& fiche, const std::string& cle) {
  if (!fiche.is_object()) return nullptr;
  const auto it = fiche.find(cle);
  return it != fiche.end() ? &*it : nullptr;
}

bool statutEst(const json& fiche, const std::string& statut) {
  const json* valeur = valeurDe(fiche, "statut");
  return valeur && valeur->is_string() && valeur->get_ref<const std::string&>() == statut;
}

// Only an array counts as an operand list; {"max": 3} is not an operation and falls through to the
// final 0.
const json* operandes(const json& expression, const char* operation) {
  const auto it = expression.find(operation);
  return it != expression.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

// Node kinds are tried in a fixed order: champ, nombre, max, produit, difference. A node with
// several keys is read as the first kind that matches. Example:
// {"produit":[{"champ":"quantite"},{"nombre":2}]} with quantite "5" gives 10.
double evaluerExpression(const json& expression, const json& valeurs) {
  if (!expression.is_object()) return 0;
  if (const auto champ = expression.find("champ"); champ != expression.end() && champ->is_string()) {
    const json* valeur = valeurDe(valeurs, champ->get_ref<const std::string&>());
    return valeur ? lireNombre(*valeur) : 0;
  }
  if (const auto nombre = expression.find("nombre"); nombre != expression.end()) return lireNombre(*nombre);
  if (const json* args = operandes(expression, "max")) {
    // The first operand seeds the maximum, so all-negative operands give the largest negative
    // value rather than 0.
    if (args->empty()) return 0;
    double m = evaluerExpression(args->front(), valeurs);
    for (const json& a : *args) m = std::max(m, evaluerExpression(a, valeurs));
    return m;
  }
  if (const json* args = operandes(expression, "produit")) {
    double p = 1;
    for (const json& a : *args) p *= evaluerExpression(a, valeurs);
    // An empty product would be 1 but is reported as 0, like the other empty cases.
    return args->empty() ? 0 : p;
  }
  if (const json* args = operandes(expression, "difference")) {
    // Takes exactly two operands, first minus second; any other count gives 0.
    if (args->size() != 2) return 0;
    return evaluerExpression((*args)[0], valeurs) - evaluerExpression((*args)[1], valeurs);
  }
  return 0;
}

json appliquerCalcules(const Module& module, json valeurs) {
  // A non-object input starts from an empty object so the assignments below can add keys.
  if (!valeurs.is_object()) valeurs = json::object();
  for (const Champ& champ : module.champs) {
    // Each result is written back before the next field, so a later formula can read an earlier
    // computed field.
    if (champ.type == TypeChamp::calcule)
      valeurs[champ.cle] = nombreJson(evaluerExpression(champ.calcule, valeurs));
  }
  return valeurs;
}

// somme adds the field over records whose status is not "Annulée" and skips records lacking the
// field. statut counts records whose status equals the string exactly. total returns the record
// count.
double evaluerIndicateur(const FormuleIndicateur& formule, std::span<const json> fiches) {
  switch (formule.sorte) {
    case FormuleIndicateur::Sorte::somme: {
      double somme = 0;
      for (const json& fiche : fiches) {
        const json* valeur = valeurDe(fiche, formule.champ);
        if (valeur && !statutEst(fiche, "Annulée")) somme += lireNombre(*valeur);
      }
      return somme;
    }
    case FormuleIndicateur::Sorte::statut:
      return static_cast<double>(std::count_if(fiches.begin(), fiches.end(),
                                               [&](const json& f) { return statutEst(f, formule.statut); }));
    case FormuleIndicateur::Sorte::total:
      break;
  }
  return static_cast<double>(fiches.size());
}

// Returns one value per indicator, in the module's indicator order.
std::vector<double> evaluerIndicateurs(const Module& module, std::span<const json> fiches) {
  std::vector<double> valeurs;
  for (const Indicateur& indicateur : module.indicateurs)
    valeurs.push_back(evaluerIndicateur(indicateur.formule, fiches));
  return valeurs;
}

}  // namespace velorin
