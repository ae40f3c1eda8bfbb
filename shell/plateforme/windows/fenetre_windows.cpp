#include <windows.h>

#include <cwchar>
#include <iostream>
#include <optional>

#include "core/common/chemin_utf8.hpp"
#include "shell/demarrage/fenetre_edge.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/evenement_arret.hpp"
#include "shell/plateforme/windows/texte_large.hpp"

namespace velorin::shell::plateforme {

namespace {

std::optional<std::wstring> valeurRegistre(HKEY racine, const wchar_t* cle) {
  DWORD taille = 0;
  if (RegGetValueW(racine, cle, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &taille) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring valeur(taille / sizeof(wchar_t), L'\0');
  if (RegGetValueW(racine, cle, nullptr, RRF_RT_REG_SZ, nullptr, valeur.data(), &taille) != ERROR_SUCCESS)
    return std::nullopt;
  valeur.resize(std::wcslen(valeur.c_str()));
  return valeur;
}

// Where Windows itself looks for "msedge" first, then the folders its installers use.
std::optional<std::filesystem::path> programmeEdge() {
  constexpr const wchar_t* CLE = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";
  std::error_code erreur;
  for (HKEY racine : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    if (auto valeur = valeurRegistre(racine, CLE))
      if (std::filesystem::path programme(*valeur); std::filesystem::is_regular_file(programme, erreur))
        return programme;
  for (const wchar_t* variable : {L"ProgramFiles(x86)", L"ProgramFiles", L"LOCALAPPDATA"})
    if (const wchar_t* racine = _wgetenv(variable)) {
      const auto programme =
          std::filesystem::path(racine) / L"Microsoft" / L"Edge" / L"Application" / L"msedge.exe";
      if (std::filesystem::is_regular_file(programme, erreur)) return programme;
    }
  return std::nullopt;
}

}  // namespace

// The window is an Edge app-mode window on the host bridge until a WebView2 one can be built:
// Edge ships with every Windows 10 and 11. Its process is ours alone (its own profile folder),
// so it ends exactly when that window closes.
Resultat<Rien> executerFenetre(const ParametresFenetre& parametres) {
  if (parametres.essai) return Resultat<Rien>::echec("l'essai de fenêtre n'existe que sous Linux.");
  const auto edge = programmeEdge();
  if (!edge) {
    std::cout << "Microsoft Edge introuvable : ouvrez " << parametres.adresse << " dans votre navigateur."
              << std::endl;
    (void)ouvrirParDefaut(parametres.adresse);
    attendreSignalArret();
    return Rien{};
  }
  std::wstring ligne = large(ligneCommandeEdge(texteUtf8(*edge), parametres.adresse,
                                               texteUtf8(parametres.dossierDonnees / "vue-web")));
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  if (!CreateProcessW(edge->c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &demarrage,
                      &processus))
    return Resultat<Rien>::echec("Microsoft Edge n'a pas pu démarrer : " +
                                 texteErreurWindows(GetLastError()));
  CloseHandle(processus.hThread);
  HANDLE attentes[] = {processus.hProcess, evenementArretDemande()};
  // A stop request closes the window, as closing the window stops the program.
  if (WaitForMultipleObjects(2, attentes, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
    TerminateProcess(processus.hProcess, 0);
  CloseHandle(processus.hProcess);
  return Rien{};
}

}  // namespace velorin::shell::plateforme
