/*
 * Creates a uniquely named folder under the system temporary directory and deletes it with all its
 * contents on destruction.
 */
#include "tests/support/dossier_temporaire.hpp"

#include "core/common/aleatoire.hpp"

namespace velorin::tests {

DossierTemporaire::DossierTemporaire()
    : chemin_(std::filesystem::temp_directory_path() / ("velorin-test-" + hexAleatoire(8))) {
  std::filesystem::create_directories(chemin_);
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ignore;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(chemin_, ignore);
}

}  // namespace velorin::tests
