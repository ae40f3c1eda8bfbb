#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/fichiers/source_dossier.hpp"
#include "server/fichiers/source_fichiers.hpp"
#include "server/http/reponse.hpp"

namespace velorin::server {

struct OptionsFichiers {
  // Only the Wi-Fi listener sets it: the page recognises a collaborator's copy by the marker.
  bool marquerEntree = false;
  // Development tree only: a file missing from the source is read from "../dist" under the
  // working directory. Never on in the built product.
  bool secoursDist = false;
};

// The front end's files for GET and HEAD (the body is sent for HEAD too).
class ServeurFichiers {
 public:
  explicit ServeurFichiers(const SourceFichiers& source, OptionsFichiers options = {});
  ReponseHttp servir(std::string_view chemin) const;

 private:
  std::optional<std::string> lire(std::string_view cheminDepuisRacine) const;

  const SourceFichiers& source_;
  OptionsFichiers options_;
  std::optional<SourceDossier> secours_;
};

// Paths answered with the entry document: the single-page application's own routes.
bool estCheminEntree(std::string_view chemin);
// Content type by extension, compared without regard to case.
std::string_view typeContenu(std::string_view chemin);
// The entry document as served by the Wi-Fi listener: read as UTF-8, the marker placed
// before every "</head>" (or in front of a document without one).
std::string marquerDocument(std::string_view document);

}  // namespace velorin::server
