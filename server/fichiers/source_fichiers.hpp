#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorin::server {

// Where the front end's files come from, keyed by path from the site root ("/index.html").
// The embedded table implements it for the built product; tests give their own.
class SourceFichiers {
 public:
  virtual ~SourceFichiers() = default;
  virtual std::optional<std::string> lire(std::string_view chemin) const = 0;
};

}  // namespace velorin::server
