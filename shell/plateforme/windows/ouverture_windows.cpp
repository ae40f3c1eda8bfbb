#include <windows.h>
// clang-format off
#include <shellapi.h>
#include <objbase.h>
// clang-format on

#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/texte_large.hpp"

namespace velorin::shell::plateforme {

// The shell's own "open" verb: a link goes to its registered handler and a file to its viewer.
// Never a command interpreter, which would run whatever follows a quote inside the link.
Resultat<Rien> ouvrirParDefaut(const std::string& cible) {
  // The verb may hand the work to COM objects; this thread (a worker of the bridge) may not have
  // entered COM yet.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::wstring fichier = large(cible);
  SHELLEXECUTEINFOW infos{};
  infos.cbSize = sizeof infos;
  infos.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  infos.lpVerb = L"open";
  infos.lpFile = fichier.c_str();
  infos.nShow = SW_SHOWNORMAL;
  const bool ouvert = ShellExecuteExW(&infos);
  const DWORD erreur = ouvert ? 0 : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!ouvert) return Resultat<Rien>::echec(texteErreurWindows(erreur));
  return Rien{};
}

}  // namespace velorin::shell::plateforme
