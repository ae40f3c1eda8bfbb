#include <windows.h>

#include <string>
#include <vector>

#include "shell/plateforme/windows/texte_large.hpp"
#include "shell/principal.hpp"

// wmain rather than main: main's argv arrives in the ANSI code page, where "C:\Œuvre" is
// already lost before any code of ours can see it.
int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(velorin::shell::plateforme::utf8(argv[i]));
  return velorin::shell::principal(arguments);
}
