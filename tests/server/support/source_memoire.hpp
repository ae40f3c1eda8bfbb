#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "server/fichiers/source_fichiers.hpp"

namespace velorin::server::tests {

// A front end held in a map, keyed like the embedded table ("/index.html").
class SourceMemoire final : public SourceFichiers {
 public:
  SourceMemoire(std::initializer_list<std::pair<const std::string, std::string>> fichiers)
      : fichiers_(fichiers) {}
  std::optional<std::string> lire(std::string_view chemin) const override {
    const auto trouve = fichiers_.find(chemin);
    if (trouve == fichiers_.end()) return std::nullopt;
    return trouve->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> fichiers_;
};

}  // namespace velorin::server::tests
