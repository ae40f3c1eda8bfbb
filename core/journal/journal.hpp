#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/horloge.hpp"
#include "core/journal/entree_journal.hpp"

namespace velorin {

class Connexion;

// The journal table's operations, run inside the caller's transaction. Entries chain in the order
// they were written (the `seq` column), never in the order of their instants: two entries of the
// same millisecond, or one written after the clock went back, still chain and verify.
EntreeJournal ajouterEntree(Connexion& connexion, const Horloge& horloge, const std::string& utilisateur,
                            const std::string& action, const std::string& cible, const std::string& details);
BilanJournal verifierChaine(Connexion& connexion);
std::vector<EntreeJournal> dernieresEntrees(Connexion& connexion, std::size_t nombre);

}  // namespace velorin
