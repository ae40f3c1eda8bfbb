/*
 * Writes module records as semicolon-separated CSV and reads CSV back into record JSON. On export,
 * debutCsv writes a BOM and the field labels, ligneCsv writes each record's values in field order,
 * and citerValeur adds an apostrophe before formula-like text and quotes cells where needed. On
 * import, lireCsv requires UTF-8, picks the separator from the first line, splits records with
 * lireEnregistrements, matches headers to fields by key or label regardless of case, and reads
 * numeric fields with lireNombreCsv. completerFiche then applies computed fields and fills empty
 * automatic ones.
 */
#include "core/echanges/csv.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/champs/formules.hpp"
#include "core/champs/nombres.hpp"
#include "core/common/espace_ascii.hpp"
#include "core/common/saisie.hpp"

namespace velorin::echanges {

namespace {

using nlohmann::json;

// UTF-8 byte order mark, written at the start of every export and skipped on import.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool commencePar(std::string_view texte, std::string_view debut) {
  return texte.substr(0, debut.size()) == debut;
}

// A plain decimal number as the page reads one: sign, digits with at most one point, exponent.
bool estNombreDecimal(std::string_view t) {
  // Digits before and after the point count together, so "5." and ".5" pass while "." and "+"
  // fail; "1e" fails for want of exponent digits, and any leftover character fails.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  }
  if (chiffres == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exposant = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == t.size();
}

std::string_view sansBlancsExtremes(std::string_view t) {
  while (!t.empty() && estEspaceAscii(t.front())) t.remove_prefix(1);
  while (!t.empty() && estEspaceAscii(t.back())) t.remove_suffix(1);
  return t;
}

// Apostrophes, then a character a spreadsheet starts a formula with.
bool debutFormule(std::string_view t, bool apostropheRequise) {
  // With apostropheRequise the text must begin with at least one apostrophe: "'=A1" is true either
  // way, "=A1" only without the requirement, and "'''" never.
  std::size_t i = 0;
  while (i < t.size() && t[i] == '\'') ++i;
  if (apostropheRequise && i == 0) return false;
  if (i == t.size()) return false;
  const char c = t[i];
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// The text the page's String() gives for a stored value.
std::string texteValeur(const json& valeur) {
  // A whole float below 2^53 prints as an integer, so 12.0 gives "12"; other numbers, booleans and
  // structured values use dump.
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_number_float()) {
    const double d = valeur.get<double>();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
      return std::to_string(static_cast<long long>(d));
  }
  return valeur.dump();
}

// Code points the page's \s counts as white space beyond ASCII, as UTF-8.
constexpr std::string_view kEspacesUnicode[] = {
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
    "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};

// Refuses the whole text at the first bad lead byte, truncated sequence or invalid code point
// instead of substituting anything.
bool estUtf8(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t suite = 0;
    std::uint32_t point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      suite = 1, point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      suite = 2, point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      suite = 3, point = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= suite; ++k) {
      if (i + k >= t.size()) return false;
      const auto s = static_cast<unsigned char>(t[i + k]);
      if ((s & 0xC0) != 0x80) return false;
      point = (point << 6) | (s & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((suite == 2 && point < 0x800) || (suite == 3 && (point < 0x10000 || point > 0x10FFFF)) ||
        (point >= 0xD800 && point <= 0xDFFF))
      return false;
    i += suite + 1;
  }
  return true;
}

}  // namespace

std::string citerValeur(const json& valeur) {
  if (valeur.is_null()) return "";
  std::string texte = texteValeur(valeur);
  // Numbers are never prefixed, and text is prefixed only when the whole trimmed text is not a
  // decimal number: "-5" stays as is, while "=1+1" becomes "'=1+1".
  if (!valeur.is_number() && debutFormule(texte, false) && !estNombreDecimal(sansBlancsExtremes(texte)))
    texte.insert(texte.begin(), '\'');
  // Quoting is needed for the separator, quotes, line breaks, or a blank at either end that the
  // reader would trim; inner quotes are doubled, so a"b becomes "a""b".
  const bool aCiter = texte.find_first_of(";\"\r\n") != std::string::npos ||
                      (!texte.empty() && (estEspaceAscii(texte.front()) || estEspaceAscii(texte.back())));
  if (!aCiter) return texte;
  std::string cite = "\"";
  for (char c : texte) {
    if (c == '"') cite += '"';
    cite += c;
  }
  return cite + '"';
}

std::string debutCsv(const Module& module) {
  std::string texte(kBom);
  for (std::size_t i = 0; i < module.champs.size(); ++i) {
    if (i > 0) texte += ';';
    texte += citerValeur(module.champs[i].libelle);
  }
  return texte;
}

std::string ligneCsv(const Module& module, const json& fiche) {
  std::string ligne;
  for (std::size_t i = 0; i < module.champs.size(); ++i) {
    if (i > 0) ligne += ';';
    // A field the record lacks leaves an empty cell that still has its separator, so the columns
    // stay aligned with the header.
    const auto valeur = fiche.find(module.champs[i].cle);
    if (valeur != fiche.end()) ligne += citerValeur(*valeur);
  }
  return ligne;
}

std::string texteCsv(const Module& module, std::span<const json> fiches) {
  std::string texte = debutCsv(module);
  // Records are separated by CRLF, with no line break after the last one.
  for (const json& fiche : fiches) texte += "\r\n" + ligneCsv(module, fiche);
  return texte;
}

std::vector<std::vector<std::string>> lireEnregistrements(std::string_view texte, char separateur) {
  std::vector<std::vector<std::string>> enregistrements;
  std::vector<std::string> cellules;
  std::string cellule;
  // Length of the cell up to the end of its last quoted stretch: blanks before it stay.
  std::size_t protege = 0;
  bool guillemets = false;
  // A line that yields nothing, being empty or only blanks, is dropped; a lone separator or a pair
  // of quotes makes the line count.
  bool vide = true;
  const auto fermerCellule = [&] {
    // Trailing blanks are trimmed only back to the end of the last quoted stretch: in ` "a" ,b`
    // the first cell is "a".
    std::size_t fin = cellule.size();
    while (fin > protege && estEspaceAscii(cellule[fin - 1])) --fin;
    cellule.resize(fin);
    cellules.push_back(std::move(cellule));
    cellule.clear();
    protege = 0;
  };
  const auto fermerEnregistrement = [&] {
    fermerCellule();
    if (!vide) enregistrements.push_back(std::move(cellules));
    cellules.clear();
    vide = true;
  };
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (guillemets) {
      // Inside quotes, a doubled quote is one literal quote and does not end the quoted stretch.
      if (c == '"' && i + 1 < texte.size() && texte[i + 1] == '"') {
        cellule += '"';
        ++i;
      } else if (c == '"') {
        guillemets = false;
        protege = cellule.size();
      } else {
        cellule += c;
      }
    } else if (c == '"') {
      guillemets = true;
      vide = false;
    } else if (c == separateur) {
      fermerCellule();
      vide = false;
    } else if (c == '\n') {
      fermerEnregistrement();
    } else if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
      fermerEnregistrement();
      ++i;
    } else if (estEspaceAscii(c) && cellule.empty() && protege == 0) {
      // a blank before the cell's text
    } else {
      cellule += c;
      vide = false;
    }
  }
  // Closes the last record even without a final line break; an empty text gives no records.
  fermerEnregistrement();
  return enregistrements;
}

double lireNombreCsv(std::string_view cellule) {
  std::string texte;
  texte.reserve(cellule.size());
  bool virgule = false;
  for (std::size_t i = 0; i < cellule.size();) {
    if (estEspaceAscii(cellule[i])) {
      ++i;
      continue;
    }
    bool espace = false;
    for (std::string_view e : kEspacesUnicode) {
      if (commencePar(cellule.substr(i), e)) {
        i += e.size();
        espace = true;
        break;
      }
    }
    if (espace) continue;
    // Only the first comma becomes a decimal point, after blanks are dropped: "1 234,5" gives
    // 1234.5, while "1,234,5" keeps a comma and reads as 0.
    if (cellule[i] == ',' && !virgule) {
      texte += '.';
      virgule = true;
    } else {
      texte += cellule[i];
    }
    ++i;
  }
  // Anything that is not a plain decimal number, an empty cell included, reads as 0.
  if (!estNombreDecimal(texte)) return 0;
  std::string_view chiffres = texte;
  // std::from_chars does not accept a leading plus sign.
  if (chiffres.front() == '+') chiffres.remove_prefix(1);
  double nombre = 0;
  const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), nombre);
  // A value out of double's range reports an error and reads as 0 as well.
  if (erreur != std::errc() || fin != chiffres.data() + chiffres.size() || !std::isfinite(nombre)) return 0;
  return nombre;
}

std::string messageEntetesInconnus(const Module& module) {
  std::string liste;
  for (const Champ& champ : module.champs) liste += (liste.empty() ? "« " : ", « ") + champ.libelle + " »";
  return "Aucune colonne de ce fichier CSV ne correspond à un champ du module : les en-têtes attendus sont " +
         liste + " (ou les clés des champs).";
}

Resultat<std::vector<json>> lireCsv(const Module& module, std::string_view texte) {
  if (!estUtf8(texte)) return Echec{std::string(kMessageCsvIllisible)};
  if (commencePar(texte, kBom)) texte.remove_prefix(kBom.size());
  // ';' is used if the first line contains one, otherwise ','.
  const std::string_view premiereLigne = texte.substr(0, texte.find('\n'));
  const char separateur = premiereLigne.find(';') != std::string_view::npos ? ';' : ',';
  auto enregistrements = lireEnregistrements(texte, separateur);
  // At least a header and one data record are needed.
  if (enregistrements.size() < 2) return Echec{std::string(kMessageCsvVide)};
  std::vector<const Champ*> colonnes;
  bool reconnue = false;
  for (const std::string& entete : enregistrements.front()) {
    const std::string bas = enMinuscules(entete);
    const Champ* trouve = nullptr;
    for (const Champ& champ : module.champs) {
      // The first field matching by key or label wins; an unmatched column keeps a null slot and
      // its cells are skipped.
      if (enMinuscules(champ.cle) == bas || enMinuscules(champ.libelle) == bas) {
        trouve = &champ;
        break;
      }
    }
    reconnue = reconnue || trouve != nullptr;
    colonnes.push_back(trouve);
  }
  // The file is refused only when no column at all matches a field.
  if (!reconnue) return Echec{messageEntetesInconnus(module)};
  std::vector<json> lignes;
  lignes.reserve(enregistrements.size() - 1);
  for (std::size_t n = 1; n < enregistrements.size(); ++n) {
    const auto& cellules = enregistrements[n];
    json fiche = {{"est_exemple", false}};
    // A short record simply leaves out the missing fields, and cells beyond the header's width are
    // ignored.
    for (std::size_t i = 0; i < colonnes.size() && i < cellules.size(); ++i) {
      const Champ* champ = colonnes[i];
      if (!champ) continue;
      if (champ->type == TypeChamp::entier || champ->type == TypeChamp::montant) {
        fiche[champ->cle] = nombreJson(lireNombreCsv(cellules[i]));
      } else {
        // The apostrophe the export put before a formula-like text goes again, and only that one.
        const std::string& cellule = cellules[i];
        fiche[champ->cle] = debutFormule(cellule, true) ? cellule.substr(1) : cellule;
      }
    }
    lignes.push_back(std::move(fiche));
  }
  return lignes;
}

json completerFiche(const Module& module, json valeurs, const InstantLocal& instant) {
  json fiche = appliquerCalcules(module, std::move(valeurs));
  for (const Champ& champ : module.champs) {
    // Computed fields come from appliquerCalcules; an automatic value is generated only where the
    // field is absent, null or an empty string, so imported values are kept.
    if (champ.type == TypeChamp::calcule || !champ.valeurAuto) continue;
    const auto v = fiche.find(champ.cle);
    if (v != fiche.end() && !v->is_null() && !(v->is_string() && v->get_ref<const std::string&>().empty()))
      continue;
    // Any kind of automatic value other than a code gets the date of the given instant.
    fiche[champ.cle] = champ.valeurAuto->sorte == ValeurAuto::Sorte::code
                           ? codeAutomatique(champ.valeurAuto->prefixe, instant)
                           : dateDuJour(instant);
  }
  return fiche;
}

}  // namespace velorin::echanges
