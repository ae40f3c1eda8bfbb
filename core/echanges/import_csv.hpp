#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/catalogue/catalogue.hpp"
#include "core/common/resultat.hpp"
#include "core/store/magasin.hpp"

namespace velorin::echanges {

// Lines saved per transaction: each record keeps its own stamps and journal entry, the commit
// (a disk flush) is shared.
inline constexpr std::size_t kLignesParGroupe = 500;

struct AvancementImport {
  std::int64_t lignes = 0;     // data lines of the file
  std::int64_t traitees = 0;   // saved or skipped so far
  std::int64_t importees = 0;  // saved
};

// Each data line of a CSV file saved as a new record of the module, the way the record form
// saves: completed (computed fields, automatic values of the empty fields), stamped, journaled
// as `utilisateur` (in training mode as a training record). Lines go in groups; a group that
// fails is saved again line by line, so a line that fails is skipped alone and not counted, and
// nothing saved before it is undone. `avancer` hears before the first group and after each
// one, and stops the import between two groups by answering false (the process is ending).
// Answers how many lines were saved, or why the file is refused before any line is.
Resultat<std::int64_t> importerCsv(Magasin& magasin, const Module& module, std::string_view texte,
                                   const std::string& utilisateur, bool formation,
                                   const std::function<bool(const AvancementImport&)>& avancer = {});

}  // namespace velorin::echanges
