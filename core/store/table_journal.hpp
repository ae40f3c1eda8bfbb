#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/horloge.hpp"
#include "core/journal/entree_journal.hpp"

namespace velorin {

class BaseSqlite;

// The journal table's operations, run inside the caller's transaction. Entries chain in the order
// they were written (the `seq` column), never in the order of their instants: two entries of the
// same millisecond, or one written after the clock went back, still chain and verify.
EntreeJournal ajouterEntree(BaseSqlite& base, const Horloge& horloge, const std::string& utilisateur,
                            const std::string& action, const std::string& cible, const std::string& details);
BilanJournal verifierChaine(BaseSqlite& base);
std::vector<EntreeJournal> dernieresEntrees(BaseSqlite& base, std::size_t nombre);

}  // namespace velorin
