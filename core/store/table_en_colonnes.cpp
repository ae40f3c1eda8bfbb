/*
 * Turns a table's records, each a JSON object kept as text, into one column-oriented JSON
 * document. ajouter cuts each record into key and value views with a small scanner that checks
 * strings, numbers and literals without building values. It falls back to a full parse only for
 * nested or unusual text. json gathers each key's values into a column, sorts the keys, and writes
 * each column as plain values or as a dictionary with indices.
 */
#include "core/store/table_en_colonnes.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/common/lire_json.hpp"
#include "core/store/erreur_magasin.hpp"

namespace velorin {
namespace {

constexpr std::size_t kFin = std::string_view::npos;

bool chiffre(char c) { return c >= '0' && c <= '9'; }
bool hexa(char c) { return chiffre(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::size_t sauterEspaces(std::string_view t, std::size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

// `i` on the opening quote; the position after the closing one, or kFin.
std::size_t finChaine(std::string_view t, std::size_t i) {
  // Raw control characters below 0x20 are invalid inside a JSON string and end the scan. An escape
  // is a backslash followed by one of "\/bfnrt, or by u and four hex digits.
  for (++i; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') return i + 1;
    if (static_cast<unsigned char>(c) < 0x20) return kFin;
    if (c != '\\') continue;
    if (++i >= t.size()) return kFin;
    if (t[i] == 'u') {
      if (i + 4 >= t.size() || !std::all_of(t.begin() + i + 1, t.begin() + i + 5, hexa)) return kFin;
      i += 4;
    } else if (std::string_view("\"\\/bfnrt").find(t[i]) == kFin) {
      return kFin;
    }
  }
  return kFin;
}

std::size_t finChiffres(std::string_view t, std::size_t i) {
  const std::size_t debut = i;
  while (i < t.size() && chiffre(t[i])) ++i;
  return i > debut ? i : kFin;
}

std::size_t finNombre(std::string_view t, std::size_t i) {
  if (t[i] == '-') ++i;
  if (i >= t.size()) return kFin;
  // A leading 0 stands alone: in "012" the number ends after the 0, and the caller then rejects
  // the 1. "-1.5e+3" is read whole.
  if (t[i] == '0') {
    ++i;
  } else if ((i = finChiffres(t, i)) == kFin) {
    return kFin;
  }
  if (i < t.size() && t[i] == '.' && (i = finChiffres(t, i + 1)) == kFin) return kFin;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if ((i = finChiffres(t, i)) == kFin) return kFin;
  }
  return i;
}

// Only for text known to be valid JSON: brackets are matched, strings skipped.
std::size_t finConteneur(std::string_view t, std::size_t i) {
  int profondeur = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '"') {
      if ((i = finChaine(t, i)) == kFin) return kFin;
      continue;
    }
    // Brackets inside strings were skipped above, so only structural ones change the depth. The
    // container ends when the depth returns to 0.
    if (c == '{' || c == '[') ++profondeur;
    if ((c == '}' || c == ']') && --profondeur == 0) return i + 1;
    ++i;
  }
  return kFin;
}

std::size_t finValeur(std::string_view t, std::size_t i, bool imbrique) {
  if (i >= t.size()) return kFin;
  const char c = t[i];
  if (c == '"') return finChaine(t, i);
  if (c == '{' || c == '[') return imbrique ? finConteneur(t, i) : kFin;
  if (c == '-' || chiffre(c)) return finNombre(t, i);
  for (std::string_view mot : {"true", "false", "null"})
    if (t.substr(i, mot.size()) == mot) return i + mot.size();
  return kFin;
}

// A column of views into the records; an empty view is a record without the key.
using Colonne = std::vector<std::string_view>;

void ecrireColonne(std::string& json, const Colonne& cellules) {
  // An absent key is written as null. A present value is never an empty view, because every JSON
  // value has at least one character.
  const auto valeur = [](std::string_view v) { return v.empty() ? std::string_view("null") : v; };
  // Few distinct values (statuses, payment modes, booleans): each is sent once.
  std::unordered_map<std::string_view, std::size_t> indices;
  std::vector<std::string_view> dictionnaire;
  // Beyond a few hundred distinct values a dictionary saves little, and hashing a column of unique
  // values (ids, instants) to the end would cost more than sending it.
  const std::size_t limite = std::min<std::size_t>(cellules.size() / 2, 256);
  for (std::string_view v : cellules) {
    if (v.empty() || indices.contains(v)) continue;
    if (dictionnaire.size() == limite) {
      dictionnaire.clear();
      break;
    }
    indices.emplace(v, dictionnaire.size());
    dictionnaire.push_back(v);
  }
  if (dictionnaire.empty()) {
    json += R"({"valeurs":[)";
    for (std::size_t r = 0; r < cellules.size(); ++r) json.append(r ? "," : "").append(valeur(cellules[r]));
    json += "]}";
    return;
  }
  json += R"({"dictionnaire":[)";
  for (std::size_t d = 0; d < dictionnaire.size(); ++d) json.append(d ? "," : "").append(dictionnaire[d]);
  json += R"(],"indices":[)";
  for (std::size_t r = 0; r < cellules.size(); ++r) {
    if (r) json += ',';
    json += cellules[r].empty() ? std::string("null") : std::to_string(indices.at(cellules[r]));
  }
  json += "]}";
}

}  // namespace

bool membresObjet(std::string_view t, bool imbrique,
                  std::vector<std::pair<std::string_view, std::string_view>>& membres) {
  membres.clear();
  std::size_t i = sauterEspaces(t, 0);
  if (i >= t.size() || t[i] != '{') return false;
  i = sauterEspaces(t, i + 1);
  if (i < t.size() && t[i] == '}') return sauterEspaces(t, i + 1) == t.size();
  while (true) {
    if (i >= t.size() || t[i] != '"') return false;
    const std::size_t finCle = finChaine(t, i);
    if (finCle == kFin) return false;
    // The key view keeps its quotes and escapes, so it is written back as a JSON string unchanged.
    const std::string_view cle = t.substr(i, finCle - i);
    i = sauterEspaces(t, finCle);
    if (i >= t.size() || t[i] != ':') return false;
    i = sauterEspaces(t, i + 1);
    const std::size_t finVal = finValeur(t, i, imbrique);
    if (finVal == kFin) return false;
    membres.emplace_back(cle, t.substr(i, finVal - i));
    i = sauterEspaces(t, finVal);
    if (i < t.size() && t[i] == ',') {
      i = sauterEspaces(t, i + 1);
      continue;
    }
    if (i < t.size() && t[i] == '}') return sauterEspaces(t, i + 1) == t.size();
    return false;
  }
}

void TableEnColonnes::ajouter(std::string_view texteFiche) {
  std::string& texte = textes_.emplace_back(texteFiche);
  Cellules& membres = lignes_.emplace_back();
  // membresObjet clears the members first, so a partial cut from the failed pass never remains.
  if (membresObjet(texte, false, membres)) return;
  // Nested values, or a row written by something else: read it as JSON once, then its compact
  // form is cut like any other.
  auto lu = lireJson(texte);
  if (!lu || !lu.valeur().is_object())
    throw ErreurMagasin("Opération interrompue : données inattendues dans la base locale.");
  // The compact dump replaces the stored text before the second cut, so the views point into the
  // text kept in textes_. That pass accepts nested values, and a dump is valid JSON.
  texte = lu.valeur().dump();
  membresObjet(texte, true, membres);
}

std::string TableEnColonnes::json() const {
  const std::size_t nombre = lignes_.size();
  std::unordered_map<std::string_view, std::size_t> numeroCle;
  std::vector<std::string_view> cles;
  std::vector<Colonne> colonnes;
  std::size_t taille = 0;
  // Records of one table mostly hold the same keys in the same order: the previous record's column
  // for the same position is tried before any hashing.
  std::vector<std::size_t> colonneDuRang;
  for (std::size_t r = 0; r < nombre; ++r) {
    taille += textes_[r].size();
    const Cellules& ligne = lignes_[r];
    // Each position j remembers the column used at j in the previous record. A record with the
    // same keys in the same order then finds each column with one comparison.
    if (colonneDuRang.size() < ligne.size()) colonneDuRang.resize(ligne.size(), 0);
    for (std::size_t j = 0; j < ligne.size(); ++j) {
      const auto& [cle, valeur] = ligne[j];
      std::size_t& colonne = colonneDuRang[j];
      // On a miss the key is hashed. A key seen for the first time gets a new column sized to all
      // records, and its cells stay empty until filled.
      if (colonne >= cles.size() || cles[colonne] != cle) {
        const auto [place, nouvelle] = numeroCle.emplace(cle, cles.size());
        if (nouvelle) {
          cles.push_back(cle);
          colonnes.emplace_back(nombre);
        }
        colonne = place->second;
      }
      // A key repeated within one record keeps its last value.
      colonnes[colonne][r] = valeur;
    }
  }
  std::vector<std::size_t> ordre(cles.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  // Keys are sorted by their raw quoted text, so the output order does not depend on the order of
  // the records.
  std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) { return cles[a] < cles[b]; });

  std::string json;
  json.reserve(taille + 64);
  json.append(R"({"nombre":)").append(std::to_string(nombre)).append(R"(,"cles":[)");
  for (std::size_t c = 0; c < ordre.size(); ++c) json.append(c ? "," : "").append(cles[ordre[c]]);
  json += R"(],"colonnes":[)";
  for (std::size_t c = 0; c < ordre.size(); ++c) {
    if (c) json += ',';
    ecrireColonne(json, colonnes[ordre[c]]);
  }
  json += "]}";
  return json;
}

}  // namespace velorin
