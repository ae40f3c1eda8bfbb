#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/catalogue/catalogue.hpp"

namespace velorin {

// A stored value read as a number: a finite number as is, a text holding a plain decimal
// number (surrounding spaces allowed), anything else — missing, empty, words — 0.
double lireNombre(const nlohmann::json& valeur);
// A number as records store it: an integer when it has no fractional part.
nlohmann::json nombreJson(double nombre);

// What a numeric input stores for what the user typed: a number, or "" when nothing reads as one.
// Spaces go, the first comma becomes a point, then only digits and "-" remain — so "12,50" is 1250.
nlohmann::json lireSaisieNumerique(std::string_view saisie);
// What a numeric input shows without the focus: "25 000"; a non-number is shown unchanged.
std::string afficherSaisieNumerique(const nlohmann::json& valeur);

// "480 000 FCFA": rounded (halves upwards), digits grouped by three, then the currency code.
std::string formaterMontant(const nlohmann::json& valeur, std::string_view devise = "FCFA");
// Fields shown with the amount format in lists, sheets and documents.
bool estChampMontant(const Champ& champ);

}  // namespace velorin
