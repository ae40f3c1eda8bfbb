#pragma once

#include <filesystem>

namespace velorin::tests {

// A fresh folder under the system's temporary directory, removed with its content at the end.
class DossierTemporaire {
 public:
  DossierTemporaire();
  ~DossierTemporaire();
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};

}  // namespace velorin::tests
