#include "core/common/ecriture_atomique.hpp"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "core/common/aleatoire.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/common/chiffre_hex.hpp"
#include "core/common/erreur_fichier.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velorin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffixe = ".partiel";
constexpr std::size_t kChiffresHasard = 16;
// Room left for the rest of the temporary name within a system's 255-character limit.
constexpr std::size_t kDebutNomMax = 200;
constexpr std::size_t kTampon = std::size_t{1} << 20;

Echec echecEcriture(const std::string& phrase) { return Echec{"Écriture fichier impossible : " + phrase}; }

fs::path cheminTemporaire(const fs::path& chemin) {
  const std::string nom = texteUtf8(chemin.filename());
  std::size_t longueur = std::min(nom.size(), kDebutNomMax);
  // Never cut a character in two: the name must stay UTF-8 to become a path again.
  while (longueur < nom.size() && longueur > 0 && (static_cast<unsigned char>(nom[longueur]) & 0xC0) == 0x80)
    --longueur;
  return chemin.parent_path() / cheminUtf8("." + nom.substr(0, longueur) + "." +
                                           hexAleatoire(kChiffresHasard / 2) + std::string(kSuffixe));
}

#ifdef _WIN32

// The handle is shared for deletion only: a sweep, which asks to read, cannot open a file still
// being written, and the move below can rename it.
class Temporaire {
 public:
  explicit Temporaire(fs::path chemin) : chemin_(std::move(chemin)) {
    handle_ = CreateFileW(chemin_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) erreur_ = phraseErreurWindows(GetLastError());
  }
  ~Temporaire() {
    fermer();
    if (!remplace_) DeleteFileW(chemin_.c_str());
  }
  const std::string& erreur() const { return erreur_; }

  void ecrire(const char* octets, std::size_t taille) {
    while (erreur_.empty() && taille > 0) {
      const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(taille, 1u << 30));
      DWORD ecrits = 0;
      if (!WriteFile(handle_, octets, morceau, &ecrits, nullptr)) {
        erreur_ = phraseErreurWindows(GetLastError());
        return;
      }
      octets += ecrits;
      taille -= ecrits;
    }
  }

  void remplacer(const fs::path& final) {
    if (!erreur_.empty()) return;
    if (!FlushFileBuffers(handle_)) {
      erreur_ = phraseErreurWindows(GetLastError());
      return;
    }
    fermer();
    if (MoveFileExW(chemin_.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      remplace_ = true;
      return;
    }
    DWORD code = GetLastError();
    // Windows answers "access denied" for a document a viewer holds open: asking for the right
    // to delete it tells that case apart, so the person is told to close it.
    if (code == ERROR_ACCESS_DENIED) {
      HANDLE essai =
          CreateFileW(final.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (essai == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
        code = ERROR_SHARING_VIOLATION;
      if (essai != INVALID_HANDLE_VALUE) CloseHandle(essai);
    }
    erreur_ = phraseErreurWindows(code);
  }

 private:
  void fermer() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

  fs::path chemin_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string erreur_;
  bool remplace_ = false;
};

// Only links and junctions: a document kept by a cloud folder is a reparse point too, and must
// be replaced like any other.
bool estLien(const fs::path& chemin) {
  WIN32_FIND_DATAW donnees;
  HANDLE recherche = FindFirstFileW(chemin.c_str(), &donnees);
  if (recherche == INVALID_HANDLE_VALUE) return false;
  FindClose(recherche);
  return (donnees.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         (donnees.dwReserved0 == IO_REPARSE_TAG_SYMLINK || donnees.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// A file its writer still holds cannot be opened to read, so deleting on close what opens removes
// only abandoned ones. A writer closes its file just before the move: a minute's age keeps that
// moment safe from a sweep.
void supprimerSiAbandonne(const fs::path& chemin) {
  HANDLE handle = CreateFileW(chemin.c_str(), GENERIC_READ | DELETE, FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FILETIME ecriture, maintenant;
  GetSystemTimeAsFileTime(&maintenant);
  const auto centainesNs = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  if (GetFileTime(handle, nullptr, nullptr, &ecriture) &&
      centainesNs(maintenant) - centainesNs(ecriture) > 60ull * 10'000'000ull) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
  }
  CloseHandle(handle);
}

#else

// The writer holds an exclusive lock on its file until it is renamed: a sweep removes only files
// it can lock, whose writer is gone (the system lets go of a killed process's locks).
class Temporaire {
 public:
  explicit Temporaire(fs::path chemin) : chemin_(std::move(chemin)) {
    descripteur_ = ::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descripteur_ < 0 || ::flock(descripteur_, LOCK_EX) != 0) erreur_ = phraseErreurErrno(errno);
  }
  ~Temporaire() {
    if (!remplace_ && descripteur_ >= 0) ::unlink(chemin_.c_str());
    if (descripteur_ >= 0) ::close(descripteur_);
  }
  const std::string& erreur() const { return erreur_; }

  void ecrire(const char* octets, std::size_t taille) {
    while (erreur_.empty() && taille > 0) {
      const ssize_t ecrits = ::write(descripteur_, octets, taille);
      if (ecrits < 0) {
        if (errno != EINTR) erreur_ = phraseErreurErrno(errno);
        continue;
      }
      octets += ecrits;
      taille -= static_cast<std::size_t>(ecrits);
    }
  }

  void remplacer(const fs::path& final) {
    if (!erreur_.empty()) return;
    if (::fsync(descripteur_) != 0 || ::rename(chemin_.c_str(), final.c_str()) != 0) {
      erreur_ = phraseErreurErrno(errno);
      return;
    }
    remplace_ = true;
    // The new name itself is made durable by flushing the folder that holds it.
    const int dossier = ::open(final.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier >= 0) {
      ::fsync(dossier);
      ::close(dossier);
    }
  }

 private:
  fs::path chemin_;
  int descripteur_ = -1;
  std::string erreur_;
  bool remplace_ = false;
};

bool estLien(const fs::path& chemin) {
  struct stat etat;
  return ::lstat(chemin.c_str(), &etat) == 0 && S_ISLNK(etat.st_mode);
}

void supprimerSiAbandonne(const fs::path& chemin) {
  const int descripteur = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descripteur < 0) return;
  if (::flock(descripteur, LOCK_EX | LOCK_NB) == 0) ::unlink(chemin.c_str());
  ::close(descripteur);
}

#endif

// The bytes reach the system in pieces of a megabyte, whatever size the producer hands over.
class SortieTamponnee {
 public:
  explicit SortieTamponnee(Temporaire& fichier) : fichier_(fichier) { tampon_.reserve(kTampon); }

  void ecrire(std::string_view octets) {
    if (tampon_.size() + octets.size() > kTampon) vider();
    if (octets.size() >= kTampon)
      fichier_.ecrire(octets.data(), octets.size());
    else
      tampon_.append(octets);
  }
  void vider() {
    fichier_.ecrire(tampon_.data(), tampon_.size());
    tampon_.clear();
  }

 private:
  Temporaire& fichier_;
  std::string tampon_;
};

}  // namespace

bool estNomTemporaire(std::string_view nom) {
  if (!nom.starts_with('.') || !nom.ends_with(kSuffixe)) return false;
  nom.remove_suffix(kSuffixe.size());
  if (nom.size() < kChiffresHasard + 2 || nom[nom.size() - kChiffresHasard - 1] != '.') return false;
  return std::all_of(nom.end() - kChiffresHasard, nom.end(),
                     [](char c) { return valeurChiffreHex(c).has_value(); });
}

void nettoyerTemporairesAbandonnes(const fs::path& dossier) {
  std::error_code erreur;
  for (fs::directory_iterator entree(dossier, erreur), fin; !erreur && entree != fin;
       entree.increment(erreur))
    if (estNomTemporaire(texteUtf8(entree->path().filename()))) supprimerSiAbandonne(entree->path());
}

Resultat<Rien> ecrireFichierAtomique(const fs::path& chemin, const ProduireOctets& produire) {
  const fs::path dossier = chemin.parent_path();
  std::error_code erreur;
  fs::create_directories(dossier, erreur);
  if (erreur) return Echec{"Création dossier impossible : " + phraseErreur(erreur)};
  if (estLien(chemin)) return echecEcriture(kPhraseLienRefuse);
  if (fs::is_directory(fs::symlink_status(chemin, erreur))) return echecEcriture(phraseErreurErrno(EISDIR));
  nettoyerTemporairesAbandonnes(dossier);

  Temporaire fichier(cheminTemporaire(chemin));
  if (!fichier.erreur().empty()) return echecEcriture(fichier.erreur());
  SortieTamponnee sortie(fichier);
  const bool produit = produire([&sortie](std::string_view octets) { sortie.ecrire(octets); });
  sortie.vider();
  // The system's refusal first: a full disk is why a producer may have stopped.
  if (!fichier.erreur().empty()) return echecEcriture(fichier.erreur());
  if (!produit) return echecEcriture(kPhraseContenuNonProduit);
  fichier.remplacer(chemin);
  if (!fichier.erreur().empty()) return echecEcriture(fichier.erreur());
  return Rien{};
}

Resultat<Rien> ecrireFichierAtomique(const fs::path& chemin, std::string_view octets) {
  return ecrireFichierAtomique(chemin, [octets](const EcrireOctets& ecrire) {
    ecrire(octets);
    return true;
  });
}

}  // namespace velorin
