#pragma once

#include <string>
#include <vector>

#include "core/catalogue/catalogue.hpp"
#include "core/common/resultat.hpp"
#include "core/store/magasin.hpp"

namespace velorin::echanges {

struct ExportCsv {
  std::string texte;
  std::int64_t lignes = 0;
};

// The CSV of the module's records named by `ids`, in that order (the list's order), read from
// the store: the page sends which records, never the records themselves. An id that names no
// record of the table (deleted meanwhile) is left out.
Resultat<ExportCsv> exporterCsv(Magasin& magasin, const Module& module, const std::vector<std::string>& ids);

}  // namespace velorin::echanges
