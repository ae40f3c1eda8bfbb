#pragma once

#include <filesystem>

#include "server/fichiers/source_fichiers.hpp"

namespace velorin::server {

// Files read from a folder on disk at each request (a development tree's build output).
// Only paths that stay inside the folder are read.
class SourceDossier final : public SourceFichiers {
 public:
  explicit SourceDossier(std::filesystem::path racine);
  std::optional<std::string> lire(std::string_view chemin) const override;

 private:
  std::filesystem::path racine_;
};

}  // namespace velorin::server
