#include <windows.h>
// clang-format off
#include <restartmanager.h>
// clang-format on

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

// Edge keeps "lockfile" in its profile folder open, unshared for writing, while a browser runs
// on that profile, whichever process it is: the one we started or one it handed the window to.
std::filesystem::path fichierVerrouProfil(const std::filesystem::path& profil) {
  return profil / L"lockfile";
}

bool profilOuvert(const std::filesystem::path& profil) {
  const HANDLE fichier = CreateFileW(fichierVerrouProfil(profil).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier != INVALID_HANDLE_VALUE) {
    CloseHandle(fichier);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A window of our profile left by an earlier start that was killed (taskkill /f, a crash of an
// older version) shows a dead address, and a new Edge would only hand its window to it: the
// processes that hold the profile, as the Restart Manager finds them, are ended first.
void fermerFenetrePerimee(const std::filesystem::path& profil) {
  if (!profilOuvert(profil)) return;
  DWORD session = 0;
  WCHAR cle[CCH_RM_SESSION_KEY + 1]{};
  if (RmStartSession(&session, 0, cle) != ERROR_SUCCESS) return;
  const std::wstring chemin = fichierVerrouProfil(profil).wstring();
  LPCWSTR fichiers[] = {chemin.c_str()};
  UINT besoin = 0, nombre = 16;
  RM_PROCESS_INFO processus[16];
  DWORD raisons = 0;
  if (RmRegisterResources(session, 1, fichiers, 0, nullptr, 0, nullptr) == ERROR_SUCCESS &&
      RmGetList(session, &besoin, &nombre, processus, &raisons) == ERROR_SUCCESS)
    for (UINT i = 0; i < nombre; ++i)
      if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processus[i].Process.dwProcessId)) {
        TerminateProcess(p, 0);
        WaitForSingleObject(p, 5000);
        CloseHandle(p);
      }
  RmEndSession(session);
}

// Every process Edge starts for us lives in this job, which the system ends with its last
// handle: when this program ends, even killed, its window goes with it.
HANDLE tacheFenetre() {
  HANDLE tache = CreateJobObjectW(nullptr, nullptr);
  if (!tache) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
  limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(tache, JobObjectExtendedLimitInformation, &limites, sizeof limites);
  return tache;
}

bool processusActifs(HANDLE tache) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION compte{};
  return QueryInformationJobObject(tache, JobObjectBasicAccountingInformation, &compte, sizeof compte,
                                   nullptr) &&
         compte.ActiveProcesses > 0;
}

}  // namespace

// The window is an Edge app-mode window on the host bridge until a WebView2 one can be built:
// Edge ships with every Windows 10 and 11. Its own profile folder makes that browser ours alone;
// the window is open while a process of our job runs or a browser holds the profile (the
// process we start may hand the window to another and end at once).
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
  const std::filesystem::path profil = parametres.dossierDonnees / "vue-web";
  fermerFenetrePerimee(profil);
  std::wstring ligne = large(ligneCommandeEdge(texteUtf8(*edge), parametres.adresse, texteUtf8(profil)));
  const HANDLE tache = tacheFenetre();
  if (!tache)
    return Resultat<Rien>::echec("Microsoft Edge n'a pas pu démarrer : " +
                                 texteErreurWindows(GetLastError()));
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  // Suspended until it is in the job, so that nothing it starts escapes it.
  if (!CreateProcessW(edge->c_str(), ligne.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &demarrage, &processus)) {
    const DWORD erreur = GetLastError();
    CloseHandle(tache);
    return Resultat<Rien>::echec("Microsoft Edge n'a pas pu démarrer : " + texteErreurWindows(erreur));
  }
  AssignProcessToJobObject(tache, processus.hProcess);
  ResumeThread(processus.hThread);
  CloseHandle(processus.hThread);
  CloseHandle(processus.hProcess);
  // Polled: a browser outside the job that holds the profile gives no handle to wait on.
  constexpr DWORD INTERVALLE_MS = 250;
  while (processusActifs(tache) || profilOuvert(profil))
    if (WaitForSingleObject(evenementArretDemande(), INTERVALLE_MS) == WAIT_OBJECT_0) {
      // A stop request closes the window, as closing the window stops the program.
      TerminateJobObject(tache, 0);
      fermerFenetrePerimee(profil);
      break;
    }
  CloseHandle(tache);
  return Rien{};
}

}  // namespace velorin::shell::plateforme
