#include "tests/support/lire_fichier.hpp"

#include <fstream>
#include <sstream>

namespace velorin::tests {

// Copies the whole buffer in binary mode, so line endings are not translated.
std::string lireFichier(const std::filesystem::path& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  std::ostringstream contenu;
  contenu << entree.rdbuf();
  return contenu.str();
}

}  // namespace velorin::tests
