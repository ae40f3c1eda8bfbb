#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin {

// Full check of a calendar date "JJ/MM/AAAA" (trimmed first). On success, its year-month-day
// form "AAAA-MM-JJ"; the record keeps the "JJ/MM/AAAA" text.
Resultat<std::string> validerDate(std::string_view texte);

// The typing mask of a date input: a pasted "AAAA-MM-JJ…" becomes "JJ/MM/AAAA"; otherwise the
// first 8 digits with "/" after the day and the month ("1205" shows "12/05").
std::string masquerDate(std::string_view saisie);

// Message of the live check after each change of a (masked) date input, if any: day and
// month as soon as their digits are there, full validation once 10 characters are typed.
std::optional<std::string> verifierDateEnSaisie(std::string_view saisie, bool obligatoire);
// Message when the input loses the focus: an incomplete date is now a format error.
std::optional<std::string> verifierDateQuittee(std::string_view saisie, bool obligatoire);

}  // namespace velorin
