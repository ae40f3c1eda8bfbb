#pragma once

#include <functional>
#include <vector>

#include "core/store/schema.hpp"
#include "core/store/sqlite.hpp"

namespace velorin {

// One step of the store's schema: what brings a file from version `version - 1` to `version`.
struct Migration {
  int version;
  // Runs inside the step's own transaction; raises ErreurMagasin to leave the file as it was.
  std::function<void(BaseSqlite&, const std::vector<DescriptionTable>&)> appliquer;
};

// Every migration of this build, numbered 1, 2, 3… in order. A file made by this build has the
// last one's number as its `user_version`.
const std::vector<Migration>& migrationsDuSchema();

// Applies to the base, in order, each migration beyond its `user_version`, each in its own
// transaction that also sets `user_version`: a failing step leaves the file at the version of the
// step before it. Raises ErreurMagasin, and changes nothing, for a file of a later version than
// the list knows.
void migrer(BaseSqlite& base, const std::vector<DescriptionTable>& tables,
            const std::vector<Migration>& migrations = migrationsDuSchema());

}  // namespace velorin
