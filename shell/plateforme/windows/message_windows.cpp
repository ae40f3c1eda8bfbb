#include <windows.h>

#include <iostream>

#include "shell/demarrage/configuration.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/texte_large.hpp"

namespace velorin::shell::plateforme {

// velorin.exe is a desktop program: started from its shortcut it has no console, and a text on
// the error output would reach nobody. A script's redirection still gets the text.
void afficherEchecDemarrage(const std::string& message, bool fenetre) {
  std::cerr << message << std::endl;
  if (fenetre)
    MessageBoxW(nullptr, large(message).c_str(), large(TITRE_FENETRE).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace velorin::shell::plateforme
