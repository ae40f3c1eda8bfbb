// A stand-in for the Windows programs velorin.exe and its installer start, which wine does not
// have: Edge (msedge.exe) and the firewall's command (netsh.exe). It appends its command line,
// prefixed by what it did, to the file VELORIN_REMPLACANT_JOURNAL names.
//
// Given --user-data-dir, it behaves as Edge does with a profile: the first browser on it holds
// "<profile>\lockfile" unshared and stays until it is killed ("fenetre"); a later start hands
// its window to that browser and ends at once ("relais"). With VELORIN_REMPLACANT_RELAIS=1 the
// process started hands off to a browser process of its own and ends at once, as Edge does
// when it starts its browser from a launcher.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring variable(const wchar_t* nom) {
  wchar_t valeur[4096];
  const DWORD longueur = GetEnvironmentVariableW(nom, valeur, 4096);
  return longueur > 0 && longueur < 4096 ? std::wstring(valeur, longueur) : std::wstring();
}

void journaliser(const std::wstring& quoi) {
  const std::wstring ligne = quoi + L" " + GetCommandLineW() + L"\n";
  const int taille = WideCharToMultiByte(CP_UTF8, 0, ligne.data(), static_cast<int>(ligne.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(taille, '\0');
  WideCharToMultiByte(CP_UTF8, 0, ligne.data(), static_cast<int>(ligne.size()), utf8.data(), taille, nullptr,
                      nullptr);
  const HANDLE fichier = CreateFileW(variable(L"VELORIN_REMPLACANT_JOURNAL").c_str(), FILE_APPEND_DATA,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  DWORD ecrits = 0;
  WriteFile(fichier, utf8.data(), static_cast<DWORD>(utf8.size()), &ecrits, nullptr);
  CloseHandle(fichier);
}

std::wstring profil(int argc, wchar_t** argv) {
  const std::wstring prefixe = L"--user-data-dir=";
  for (int i = 1; i < argc; ++i)
    if (std::wstring argument = argv[i]; argument.rfind(prefixe, 0) == 0)
      return argument.substr(prefixe.size());
  return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring dossier = profil(argc, argv);
  if (dossier.empty()) {
    journaliser(L"commande");
    return 0;
  }
  if (variable(L"VELORIN_REMPLACANT_RELAIS") == L"1") {
    SetEnvironmentVariableW(L"VELORIN_REMPLACANT_RELAIS", nullptr);
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    std::wstring ligne = GetCommandLineW();
    if (!CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                        &processus))
      return 1;
    journaliser(L"lanceur");
    return 0;
  }
  CreateDirectoryW(dossier.c_str(), nullptr);
  const HANDLE verrou = CreateFileW((dossier + L"\\lockfile").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (verrou == INVALID_HANDLE_VALUE) {
    journaliser(L"relais");
    return 0;
  }
  journaliser(L"fenetre");
  Sleep(INFINITE);
  return 0;
}
