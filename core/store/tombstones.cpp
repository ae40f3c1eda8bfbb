/*
 * Merges tombstone lists so each table and id pair appears once, in the order it was first seen.
 * Each entry is keyed by its table and id texts, and a later entry for a known key overwrites the
 * earlier one where it stands. The result is then cut from its front down to kMaxTombstones.
 */
#include "core/store/tombstones.hpp"

#include <string>
#include <unordered_map>

#include "core/store/magasin.hpp"

namespace velorin {
namespace {

// A key part as text, whatever JSON type wrote it, so two tombstones of one record pair up.
std::string partieCle(const nlohmann::json& entree, const char* cle) {
  const auto trouve = entree.find(cle);
  if (trouve == entree.end() || trouve->is_null()) return {};
  return trouve->is_string() ? trouve->get<std::string>() : trouve->dump();
}

// The unit separator keeps table "ab" with id "c" apart from table "a" with id "bc". A missing
// table or id reads as empty, so entries lacking both share one key.
std::string clePaire(const nlohmann::json& entree) {
  return partieCle(entree, "table") + '\x1f' + partieCle(entree, "id");
}

}  // namespace

nlohmann::json listeTombstones(const nlohmann::json& valeur) {
  return valeur.is_array() ? valeur : nlohmann::json::array();
}

nlohmann::json fusionnerListes(nlohmann::json liste, const nlohmann::json& ajouts) {
  liste = listeTombstones(liste);
  std::unordered_map<std::string, std::size_t> positions;
  nlohmann::json resultat = nlohmann::json::array();
  const auto ajouter = [&](const nlohmann::json& entree) {
    if (!entree.is_object()) return;
    // emplace inserts only for a new key, so the stored index is the pair's first position.
    // Entries that are not objects are dropped.
    const auto [place, nouvelle] = positions.emplace(clePaire(entree), resultat.size());
    if (nouvelle)
      resultat.push_back(entree);
    else
      resultat[place->second] = entree;
  };
  for (const auto& entree : liste) ajouter(entree);
  if (ajouts.is_array())
    for (const auto& entree : ajouts) ajouter(entree);
  // Erasing from the front keeps the last kMaxTombstones positions. A pair replaced just now still
  // sits at its first position, so it can be among those dropped.
  if (resultat.size() > kMaxTombstones) resultat.erase(resultat.begin(), resultat.end() - kMaxTombstones);
  return resultat;
}

}  // namespace velorin
