#pragma once
// A backup's plaintext read twice, by the one-pass reader the restore uses and through a JSON
// parser's tree, in one comparable form: the unit test and the fuzzing harness hold the two to
// the same answer.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/lire_json.hpp"
#include "core/sauvegarde/contenu.hpp"
#include "core/store/texte_donne.hpp"

namespace velorin::tests {

// What the store would receive through a parser's tree: each table's records as (id, text), the
// settings, or nothing where the tree refuses the content.
inline std::optional<nlohmann::json> contenuParLeParseur(std::string_view clair,
                                                         const std::vector<std::string>& tables) {
  auto lu = lireJson(clair);
  if (!lu || !lu.valeur().is_object()) return std::nullopt;
  nlohmann::json attendu = {{"tables", nlohmann::json::object()}, {"structure", nullptr}};
  for (const std::string& table : tables) {
    const auto liste = lu.valeur().find(table);
    if (liste == lu.valeur().end() || !liste->is_array()) continue;
    nlohmann::json fiches = nlohmann::json::array();
    for (const nlohmann::json& fiche : *liste) {
      if (!fiche.is_object() || texteDonne(fiche, "id").empty()) return std::nullopt;
      fiches.push_back({texteDonne(fiche, "id"), fiche.dump()});
    }
    attendu["tables"][table] = fiches;
  }
  const auto structure = lu.valeur().find("structure");
  if (structure != lu.valeur().end() && structure->is_object()) attendu["structure"] = *structure;
  return attendu;
}

inline std::optional<nlohmann::json> contenuParLaLecture(std::string_view clair,
                                                         const std::vector<std::string>& tables) {
  auto lu = sauvegarde::lireContenu(clair, tables);
  if (!lu) return std::nullopt;
  nlohmann::json obtenu = {{"tables", nlohmann::json::object()},
                           {"structure", lu.valeur().structure.value_or(nullptr)}};
  for (const auto& [table, fiches] : lu.valeur().tables) {
    nlohmann::json liste = nlohmann::json::array();
    for (const FicheStockee& fiche : fiches) liste.push_back({fiche.id, fiche.donnees});
    obtenu["tables"][table] = liste;
  }
  return obtenu;
}

}  // namespace velorin::tests
