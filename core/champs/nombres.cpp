/*
 * Converts numbers between stored JSON values, typed text and displayed text. nombreDe and
 * decimalFini accept only finite plain decimals, and lireNombre turns any failure into 0.
 * nombreJson stores whole values as integers. grouper builds the space-grouped display used by
 * afficherSaisieNumerique and formaterMontant.
 */
#include "core/champs/nombres.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/champs/espaces.hpp"

namespace velorin {
namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
bool estDecimal(std::string_view t) {
  // Accepts "12", "-0.5", ".5", "1." and "1e3"; rejects "e3", ".", "1e", "0x10" and "12 ". The
  // mantissa needs at least one digit, before or after the point.
  std::size_t i = 0;
  const auto chiffres = [&] {
    const std::size_t debut = i;
    while (i < t.size() && chiffre(t[i])) ++i;
    return i - debut;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantisse = chiffres();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantisse += chiffres();
  }
  if (mantisse == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (chiffres() == 0) return false;
  }
  return i == t.size();
}

std::optional<double> decimalFini(std::string_view t) {
  if (!estDecimal(t)) return std::nullopt;
  // std::from_chars does not accept a leading '+', so it is dropped after the shape check. An
  // out-of-range text such as "1e400" makes from_chars report an error and is refused.
  if (t.front() == '+') t.remove_prefix(1);
  double x = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), x);
  if (erreur != std::errc() || fin != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

// JSON booleans and null are not numbers here and give nullopt.
std::optional<double> nombreDe(const nlohmann::json& valeur) {
  if (valeur.is_number()) {
    const double x = valeur.get<double>();
    return std::isfinite(x) ? std::optional(x) : std::nullopt;
  }
  if (valeur.is_string()) return decimalFini(rogner(valeur.get_ref<const std::string&>()));
  return std::nullopt;
}

// An integral value with its sign and its digits grouped by three: "-1 234 567".
std::string grouper(double entier) {
  // "%.0f" prints the whole value without an exponent, and 400 bytes hold the digits of any finite
  // double. A space goes before each group of three counted from the right: 1234567 gives "1 234
  // 567".
  if (entier == 0) return "0";
  char chiffres[400];
  std::snprintf(chiffres, sizeof chiffres, "%.0f", std::fabs(entier));
  const std::string brut = chiffres;
  std::string resultat = entier < 0 ? "-" : "";
  for (std::size_t i = 0; i < brut.size(); ++i) {
    if (i > 0 && (brut.size() - i) % 3 == 0) resultat += ' ';
    resultat += brut[i];
  }
  return resultat;
}

}  // namespace

double lireNombre(const nlohmann::json& valeur) { return nombreDe(valeur).value_or(0); }

// A non-finite value gives 0. A whole value below 2^53 in magnitude becomes int64, so it
// serialises as "25000" rather than "25000.0". Beyond 2^53 integers are no longer exact, and the
// value stays a double.
nlohmann::json nombreJson(double nombre) {
  if (!std::isfinite(nombre)) return 0;
  if (std::trunc(nombre) == nombre && std::fabs(nombre) < 9007199254740992.0) {
    return static_cast<std::int64_t>(nombre);
  }
  return nombre;
}

// Trace: " -1 250,5 " loses its spaces to "-1250,5", the comma becomes a point, and the filter
// keeps "-12505", which reads as -12505. A "-" anywhere but first, as in "12-3", or text with no
// digit gives "".
nlohmann::json lireSaisieNumerique(std::string_view saisie) {
  std::string texte = sansAucunEspace(saisie);
  if (const auto virgule = texte.find(','); virgule != std::string::npos) texte[virgule] = '.';
  std::string garde;
  for (const char c : texte) {
    if (chiffre(c) || c == '-') garde += c;
  }
  const std::string_view corps =
      !garde.empty() && garde[0] == '-' ? std::string_view(garde).substr(1) : garde;
  if (corps.empty() || corps.find('-') != std::string_view::npos) return "";
  const auto nombre = decimalFini(garde);
  return nombre ? nombreJson(*nombre) : nlohmann::json("");
}

// Stored text that reads as a number is shown grouped and truncated toward zero: "1234.9" shows "1
// 234". Other texts show as stored, and null or other non-numbers show "".
std::string afficherSaisieNumerique(const nlohmann::json& valeur) {
  if (valeur.is_string()) {
    const std::string& texte = valeur.get_ref<const std::string&>();
    const auto nombre = decimalFini(rogner(texte));
    return nombre ? grouper(std::trunc(*nombre)) : texte;
  }
  const auto nombre = nombreDe(valeur);
  return nombre ? grouper(std::trunc(*nombre)) : "";
}

// floor(x + 0.5) rounds halves upward, negatives included: -2.5 gives -2.
std::string formaterMontant(const nlohmann::json& valeur, std::string_view devise) {
  return grouper(std::floor(lireNombre(valeur) + 0.5)) + " " + std::string(devise);
}

// Uses the amount format for montant fields and for computed fields whose key contains one of
// these words, as in "cout_total". This is a substring match, so any key containing "valeur"
// counts.
bool estChampMontant(const Champ& champ) {
  if (champ.type == TypeChamp::montant) return true;
  if (champ.type != TypeChamp::calcule) return false;
  for (const char* mot : {"total", "reste", "valeur", "montant", "cout", "recette"}) {
    if (champ.cle.find(mot) != std::string::npos) return true;
  }
  return false;
}

}  // namespace velorin
