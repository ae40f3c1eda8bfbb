/*
 * Checks and reshapes dates typed as "JJ/MM/AAAA". validerDate trims the text, checks its fixed
 * shape, then the month, the year range and the real length of the month, and returns the
 * year-first form. masquerDate reformats raw keystrokes into that shape. verifierDateEnSaisie and
 * verifierDateQuittee build on validerDate for live checks and checks on leaving the input, using
 * estBlanc for emptiness.
 */
#include "core/champs/dates.hpp"

#include "core/champs/espaces.hpp"

namespace velorin {
namespace {

const char* const messageFormat = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const char* const messageMois = "Le mois doit être compris entre 01 et 12.";
const char* const messageJour = "Le jour doit être compris entre 01 et 31.";
const char* const messageObligatoire = "La date est obligatoire (format JJ/MM/AAAA).";

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Assumes digits only: callers pass slices already checked by chiffre, and at most eight digits,
// so there is no sign or overflow handling.
int nombre(std::string_view chiffres) {
  int n = 0;
  for (const char c : chiffres) n = n * 10 + (c - '0');
  return n;
}

// Requires exactly ten characters with slashes at positions 2 and 5, as in "07/03/2025";
// "7/3/2025" fails here and gets the format message.
bool formeJourMoisAnnee(std::string_view t) {
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
  for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!chiffre(t[i])) return false;
  }
  return true;
}

// Applies the Gregorian leap rule: 2024 and 2000 are leap years, 1900 is not, so 29/02/1900 is
// refused. mois must be 1..12, which validerDate checks first.
int joursDansLeMois(int mois, int annee) {
  static const int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return mois == 2 && bissextile ? 29 : jours[mois - 1];
}

// "AAAA-MM-JJ" at the start of a text, as a platform date picker or a paste gives it.
bool commenceParDateIso(std::string_view t) {
  // Only the first ten characters are checked, so "2025-03-07T10:00" also matches, and masquerDate
  // ignores the rest.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!chiffre(t[i])) return false;
  }
  return true;
}

// Drops the slashes and any pasted separators from masked input.
std::string chiffresDe(std::string_view t) {
  std::string chiffres;
  for (const char c : t) {
    if (chiffre(c)) chiffres += c;
  }
  return chiffres;
}

}  // namespace

// The order of checks decides the message: shape, then month, then year, then day against the
// month's length. For "31/04/2025", month and year pass, then the day fails because April has 30
// days, giving the "n'existe pas" message. The digits are copied unchanged, so "07/03/2025" gives
// "2025-03-07".
Resultat<std::string> validerDate(std::string_view texte) {
  const std::string_view t = rogner(texte);
  if (!formeJourMoisAnnee(t)) return Resultat<std::string>::echec(messageFormat);
  const int jour = nombre(t.substr(0, 2));
  const int mois = nombre(t.substr(3, 2));
  const int annee = nombre(t.substr(6, 4));
  if (mois < 1 || mois > 12) return Resultat<std::string>::echec(messageMois);
  if (annee < 1900 || annee > 2100) {
    return Resultat<std::string>::echec("L'année doit être comprise entre 1900 et 2100.");
  }
  if (jour < 1 || jour > joursDansLeMois(mois, annee)) {
    return Resultat<std::string>::echec("La date " + std::string(t) + " n'existe pas dans le calendrier.");
  }
  return std::string(t.substr(6, 4)) + "-" + std::string(t.substr(3, 2)) + "-" + std::string(t.substr(0, 2));
}

std::string masquerDate(std::string_view saisie) {
  // A picker value "2025-03-07" becomes "07/03/2025".
  if (commenceParDateIso(saisie)) {
    return std::string(saisie.substr(8, 2)) + "/" + std::string(saisie.substr(5, 2)) + "/" +
           std::string(saisie.substr(0, 4));
  }
  // Digits beyond the eighth are dropped, so "070320251" masks to "07/03/2025".
  const std::string chiffres = chiffresDe(saisie).substr(0, 8);
  std::string masque;
  for (std::size_t i = 0; i < chiffres.size(); ++i) {
    // Slashes go before the third and fifth digits: "07032" gives "07/03/2".
    if (i == 2 || i == 4) masque += '/';
    masque += chiffres[i];
  }
  return masque;
}

std::optional<std::string> verifierDateEnSaisie(std::string_view saisie, bool obligatoire) {
  if (estBlanc(saisie)) return obligatoire ? std::optional<std::string>(messageObligatoire) : std::nullopt;
  const std::string chiffres = chiffresDe(saisie);
  // The day is checked alone as soon as two digits exist, so "4" passes but "45" already gets the
  // day message; the month is checked from four digits on.
  if (chiffres.size() >= 2) {
    const int jour = nombre(std::string_view(chiffres).substr(0, 2));
    if (jour < 1 || jour > 31) return messageJour;
  }
  if (chiffres.size() >= 4) {
    const int mois = nombre(std::string_view(chiffres).substr(2, 2));
    if (mois < 1 || mois > 12) return messageMois;
  }
  // Under ten characters the date is still being typed and is not yet a format error.
  if (saisie.size() < 10) return std::nullopt;
  const auto resultat = validerDate(saisie);
  return resultat ? std::nullopt : std::optional<std::string>(resultat.message());
}

// On leaving the input, "12/05" reaches validerDate and fails the shape check, giving the format
// message.
std::optional<std::string> verifierDateQuittee(std::string_view saisie, bool obligatoire) {
  if (estBlanc(saisie)) return obligatoire ? std::optional<std::string>(messageObligatoire) : std::nullopt;
  const auto resultat = validerDate(saisie);
  return resultat ? std::nullopt : std::optional<std::string>(resultat.message());
}

}  // namespace velorin
