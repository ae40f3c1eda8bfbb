#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/fichiers/source_fichiers.hpp"

namespace velorin::shell {

struct RessourceIntegree {
  const char* chemin;  // from the site root: "/index.html", "/assets/…", "/icones/…"
  const unsigned char* octets;
  std::size_t tailleCompressee;
  std::size_t tailleOriginale;
};

// Generated at build time from the front end's build output.
const std::vector<RessourceIntegree>& ressourcesIntegrees();

// The embedded front end, decompressed on first use and kept: the whole UI is a few
// hundred kilobytes, and phones ask for the same files again and again.
class TableRessources final : public server::SourceFichiers {
 public:
  explicit TableRessources(const std::vector<RessourceIntegree>& ressources = ressourcesIntegrees());
  std::optional<std::string> lire(std::string_view chemin) const override;

 private:
  std::unordered_map<std::string_view, const RessourceIntegree*> index_;
  mutable std::mutex verrou_;
  mutable std::unordered_map<std::string_view, std::string> decompresses_;
};

}  // namespace velorin::shell
