#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin::documents {

struct DocumentPdf {
  std::string octets;
  std::size_t pages = 0;
  // Characters no embedded font holds, each printed as the replacement mark; in order of first
  // appearance, one UTF-8 character each.
  std::vector<std::string> caracteresNonImprimes;
};

// A document request of the page turned into an A4 PDF. A malformed request gives its French
// sentence and no bytes; an image of the settings that cannot be read is left out.
Resultat<DocumentPdf> genererPdf(const nlohmann::json& requete);

// The French sentence that names the characters a document printed as the replacement mark;
// empty when every character was printed.
std::string avertissementCaracteres(const DocumentPdf& pdf);

}  // namespace velorin::documents
