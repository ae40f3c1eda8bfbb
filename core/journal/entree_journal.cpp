/*
 * Converts journal entries and their check results to and from JSON. It also builds the text whose
 * SHA-256 links each entry to the one before.
 */
#include "core/journal/entree_journal.hpp"

#include "core/common/empreinte.hpp"
#include "core/common/texte_de.hpp"

namespace velorin {

void to_json(nlohmann::json& j, const EntreeJournal& e) {
  j = {{"id", e.id},
       {"horodatage", e.horodatage},
       {"utilisateur", e.utilisateur},
       {"action", e.action},
       {"cible", e.cible},
       {"details", e.details},
       {"hash_precedent", e.hash_precedent},
       {"hash_courant", e.hash_courant}};
}

void from_json(const nlohmann::json& j, EntreeJournal& e) {
  e = {texteDe(j, "id"),
       texteDe(j, "horodatage"),
       texteDe(j, "utilisateur"),
       texteDe(j, "action"),
       texteDe(j, "cible"),
       texteDe(j, "details"),
       texteDe(j, "hash_precedent"),
       texteDe(j, "hash_courant")};
}

void to_json(nlohmann::json& j, const BilanJournal& b) {
  j = {{"intact", b.intact}, {"total", b.total}};
  // A check result with no failing index carries no anomalieIndex key at all, rather than a null.
  if (b.anomalieIndex) j["anomalieIndex"] = *b.anomalieIndex;
}

std::string texteChaine(const EntreeJournal& e) {
  std::string texte;
  // The reserve counts six fields plus five separators. id and hash_courant stay out of the
  // chained text, so neither feeds the entry's own hash.
  texte.reserve(e.hash_precedent.size() + e.horodatage.size() + e.utilisateur.size() + e.action.size() +
                e.cible.size() + e.details.size() + 5);
  texte.append(e.hash_precedent).append("|").append(e.horodatage).append("|").append(e.utilisateur);
  texte.append("|").append(e.action).append("|").append(e.cible).append("|").append(e.details);
  return texte;
}

// hash_precedent leads the hashed text, so changing an earlier entry breaks every later link when
// the hashes are recomputed.
std::string empreinteEntree(const EntreeJournal& e) { return empreinteSha256(texteChaine(e)); }

}  // namespace velorin
