#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "core/common/resultat.hpp"

namespace velorin::documents {

struct DocumentPdf {
  std::string octets;
  std::size_t pages = 0;
};

// A document request of the page turned into an A4 PDF. A malformed request gives its French
// sentence and no bytes; an image of the settings that cannot be read is left out.
Resultat<DocumentPdf> genererPdf(const nlohmann::json& requete);

}  // namespace velorin::documents
