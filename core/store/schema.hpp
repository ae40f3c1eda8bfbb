#pragma once

#include <string>
#include <vector>

#include "core/store/catalogue_magasin.hpp"

namespace velorin {

// One table of the store: records kept whole as JSON text in `donnees`, the key in its own column,
// and each indexed field as a generated column with its secondary index.
struct DescriptionTable {
  std::string nom;
  std::string cle;                 // "id" or "cle"
  std::vector<std::string> index;  // indexed fields, in declaration order
};

// The ten tables in declaration order: comptes, parametres, journal, meta, formation, then one per
// module in catalogue order. Raises ErreurMagasin when a catalogue name is not a plain identifier.
std::vector<DescriptionTable> tablesDuMagasin(const CatalogueMagasin& catalogue);

// CREATE statements of schema version 1 for these tables. Frozen: files of version 1 were made by
// exactly this text, so a change of schema is a new migration, never an edit here.
std::string sqlSchemaVersion1(const std::vector<DescriptionTable>& tables);

}  // namespace velorin
