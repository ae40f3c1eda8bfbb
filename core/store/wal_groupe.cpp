#include "core/store/wal_groupe.hpp"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <vector>

#include "core/store/sqlite.hpp"

namespace velorin {
namespace {

// A commit writes each dirty page as two pwrite calls (frame header, page): about forty per saved
// record, most of a save's processor time. Contiguous writes are kept here and reach the file in
// one call before anything that could observe it (read, size, truncation, sync, close).
struct FichierWal {
  sqlite3_file base;
  sqlite3_file* reel;
  std::vector<char>* tampon;
  sqlite3_int64 debut;
};

// The default layer cannot write more than 0x1ffff bytes in one call.
constexpr std::size_t kTailleMaxTampon = 0x1ffff;

sqlite3_vfs* parent() {
  configurerSqlite();
  static sqlite3_vfs* const defaut = sqlite3_vfs_find(nullptr);
  return defaut;
}

FichierWal& wal(sqlite3_file* fichier) { return *reinterpret_cast<FichierWal*>(fichier); }

int vider(FichierWal& f) {
  if (f.tampon->empty()) return SQLITE_OK;
  const int rc =
      f.reel->pMethods->xWrite(f.reel, f.tampon->data(), static_cast<int>(f.tampon->size()), f.debut);
  f.tampon->clear();
  return rc;
}

int ecrire(sqlite3_file* fichier, const void* octets, int taille, sqlite3_int64 position) {
  FichierWal& f = wal(fichier);
  const bool suite = !f.tampon->empty() && position == f.debut + static_cast<sqlite3_int64>(f.tampon->size());
  if (!suite || f.tampon->size() + static_cast<std::size_t>(taille) > kTailleMaxTampon) {
    if (const int rc = vider(f); rc != SQLITE_OK) return rc;
    f.debut = position;
    if (static_cast<std::size_t>(taille) > kTailleMaxTampon)
      return f.reel->pMethods->xWrite(f.reel, octets, taille, position);
  }
  const char* debut = static_cast<const char*>(octets);
  try {
    f.tampon->insert(f.tampon->end(), debut, debut + taille);
    return SQLITE_OK;
  } catch (const std::bad_alloc&) {
    f.tampon->clear();
    return f.reel->pMethods->xWrite(f.reel, octets, taille, position);
  }
}

int fermer(sqlite3_file* fichier) {
  FichierWal& f = wal(fichier);
  const int rc = vider(f);
  const int rcFermeture = f.reel->pMethods->xClose(f.reel);
  delete f.tampon;
  f.tampon = nullptr;
  return rc != SQLITE_OK ? rc : rcFermeture;
}

// Every other operation sees the file as written so far: the pending writes go first.
#define APRES_VIDAGE(appel)                                \
  FichierWal& f = wal(fichier);                            \
  if (const int rc = vider(f); rc != SQLITE_OK) return rc; \
  return f.reel->pMethods->appel;

int lire(sqlite3_file* fichier, void* octets, int taille, sqlite3_int64 position) {
  APRES_VIDAGE(xRead(f.reel, octets, taille, position))
}
int tronquer(sqlite3_file* fichier, sqlite3_int64 taille) { APRES_VIDAGE(xTruncate(f.reel, taille)) }
int synchroniser(sqlite3_file* fichier, int options) { APRES_VIDAGE(xSync(f.reel, options)) }
int taille(sqlite3_file* fichier, sqlite3_int64* taille) { APRES_VIDAGE(xFileSize(f.reel, taille)) }
int verrouiller(sqlite3_file* fichier, int niveau) { APRES_VIDAGE(xLock(f.reel, niveau)) }
int deverrouiller(sqlite3_file* fichier, int niveau) { APRES_VIDAGE(xUnlock(f.reel, niveau)) }
int verrouReserve(sqlite3_file* fichier, int* reserve) { APRES_VIDAGE(xCheckReservedLock(f.reel, reserve)) }
int controler(sqlite3_file* fichier, int operation, void* argument) {
  APRES_VIDAGE(xFileControl(f.reel, operation, argument))
}

#undef APRES_VIDAGE

int tailleSecteur(sqlite3_file* fichier) {
  return wal(fichier).reel->pMethods->xSectorSize(wal(fichier).reel);
}
int caracteristiques(sqlite3_file* fichier) {
  return wal(fichier).reel->pMethods->xDeviceCharacteristics(wal(fichier).reel);
}

// The log is never memory-mapped nor shared-memory: version 1 methods are all it needs.
const sqlite3_io_methods kMethodesWal = {
    1,           fermer,        lire,          ecrire,    tronquer,      synchroniser,     taille,
    verrouiller, deverrouiller, verrouReserve, controler, tailleSecteur, caracteristiques, nullptr,
    nullptr,     nullptr,       nullptr,       nullptr,   nullptr};

int ouvrir(sqlite3_vfs*, const char* nom, sqlite3_file* fichier, int options, int* optionsObtenues) {
  sqlite3_vfs* reel = parent();
  // Other files are the default layer's own, opened in place.
  if ((options & SQLITE_OPEN_WAL) == 0) return reel->xOpen(reel, nom, fichier, options, optionsObtenues);
  FichierWal& f = wal(fichier);
  f.base.pMethods = nullptr;
  f.reel = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(fichier) + sizeof(FichierWal));
  const int rc = reel->xOpen(reel, nom, f.reel, options, optionsObtenues);
  if (rc != SQLITE_OK) return rc;
  f.tampon = new (std::nothrow) std::vector<char>();
  if (f.tampon == nullptr) {
    f.reel->pMethods->xClose(f.reel);
    return SQLITE_NOMEM;
  }
  f.debut = 0;
  f.base.pMethods = &kMethodesWal;
  return SQLITE_OK;
}

sqlite3_vfs* enregistrer() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs copie = *parent();
    copie.szOsFile = static_cast<int>(sizeof(FichierWal)) + parent()->szOsFile;
    copie.zName = "velorin-wal-groupe";
    copie.xOpen = ouvrir;
    copie.pNext = nullptr;
    return copie;
  }();
  sqlite3_vfs_register(&vfs, 0);
  return &vfs;
}

}  // namespace

const char* vfsWalGroupe() {
  static sqlite3_vfs* const vfs = enregistrer();
  return vfs->zName;
}

}  // namespace velorin
