/*
 * Reserves a data folder for one process by holding an exclusive lock on a file inside it.
 * verrouillerDonnees creates the folder and the file, then tries the lock without waiting. On
 * success it wraps the handle in a VerrouFichier, whose destructor closes the handle and so
 * releases the lock. A successful result holding a null pointer means another process already
 * holds the folder, while a failed result carries a readable message.
 */
#include <windows.h>

#include "core/common/chemin_utf8.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/texte_large.hpp"

namespace velorin::shell::plateforme {

namespace {

constexpr const wchar_t* NOM_FICHIER_VERROU = L"velorin.verrou";

// Owns the lock file's handle. Copying is deleted so the handle is closed exactly once.
class VerrouFichier : public VerrouDonnees {
 public:
  explicit VerrouFichier(HANDLE fichier) : fichier_(fichier) {}
  ~VerrouFichier() override { CloseHandle(fichier_); }
  VerrouFichier(const VerrouFichier&) = delete;
  VerrouFichier& operator=(const VerrouFichier&) = delete;

 private:
  HANDLE fichier_;
};

}  // namespace

Resultat<std::unique_ptr<VerrouDonnees>> verrouillerDonnees(const std::filesystem::path& dossier) {
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return Resultat<std::unique_ptr<VerrouDonnees>>::echec(erreur.message());
  const std::filesystem::path chemin = dossier / NOM_FICHIER_VERROU;
  // Not inheritable (no security attributes): a viewer started by "open after saving" must not
  // keep the folder held once this process has gone.
  HANDLE fichier =
      CreateFileW(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // If opening for writing fails, the existing file is reopened for reading only, and the lock
  // below is still taken on that handle.
  if (fichier == INVALID_HANDLE_VALUE)
    fichier = CreateFileW(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE)
    return Resultat<std::unique_ptr<VerrouDonnees>>::echec(texteUtf8(chemin) + " : " +
                                                           texteErreurWindows(GetLastError()));
  // The system drops the lock with the handle, so at the latest when the process dies.
  OVERLAPPED debut{};
  // One byte at offset zero is locked exclusively. FAIL_IMMEDIATELY makes a lock held elsewhere
  // return an error at once instead of blocking.
  if (!LockFileEx(fichier, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &debut)) {
    const DWORD code = GetLastError();
    // The handle is closed before either return below, so a refused lock never leaves a handle
    // open.
    CloseHandle(fichier);
    // These two codes mean the folder is held elsewhere. This is reported as success with an empty
    // pointer rather than as an error.
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return std::unique_ptr<VerrouDonnees>();
    return Resultat<std::unique_ptr<VerrouDonnees>>::echec(texteUtf8(chemin) + " : " +
                                                           texteErreurWindows(code));
  }
  return std::unique_ptr<VerrouDonnees>(new VerrouFichier(fichier));
}

}  // namespace velorin::shell::plateforme
