#include <iostream>

#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

// A desktop start shows the error output in its journal; a terminal shows it at once.
void afficherEchecDemarrage(const std::string& message, bool) { std::cerr << message << std::endl; }

}  // namespace velorin::shell::plateforme
