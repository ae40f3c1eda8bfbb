#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/plateforme/windows/evenement_arret.hpp"
#include "shell/plateforme/windows/texte_large.hpp"
#include "shell/principal.hpp"

namespace {

// velorin.exe is a desktop program (no console of its own). Run with --sans-fenetre from a
// command prompt, it takes that console, so that a script sees its messages and Ctrl+C stops
// it; a redirected output stays where the script sent it.
void rattacherConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  const auto sansSortie = [](DWORD quelle) {
    const HANDLE sortie = GetStdHandle(quelle);
    return sortie == nullptr || sortie == INVALID_HANDLE_VALUE;
  };
  if (sansSortie(STD_OUTPUT_HANDLE)) (void)std::freopen("CONOUT$", "w", stdout);
  if (sansSortie(STD_ERROR_HANDLE)) (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

// wmain rather than main: main's argv arrives in the ANSI code page, where "C:\Œuvre" is
// already lost before any code of ours can see it.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(velorin::shell::plateforme::utf8(argv[i]));
  for (const auto& argument : arguments)
    if (argument == "--sans-fenetre") rattacherConsole();
  SetConsoleOutputCP(CP_UTF8);
  const int code = velorin::shell::principal(arguments);
  velorin::shell::plateforme::signalerArretTermine();
  return code;
}
