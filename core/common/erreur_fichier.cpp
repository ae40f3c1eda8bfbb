/*
 * Maps POSIX errno values and Windows error codes onto a shared set of causes, and each cause onto
 * one French sentence. phraseErreur picks the table from the error_code's category. Codes neither
 * table lists fall to Cause::Autre, whose sentence quotes the raw number so it can still be looked
 * up.
 */
#include "core/common/erreur_fichier.hpp"

#include <cerrno>

namespace velorin {

namespace {

// These are the causes both tables share; Autre is the only one whose sentence carries the code.
enum class Cause {
  DisquePlein,
  OuvertAilleurs,
  NomTropLong,
  NomRefuse,
  DossierAbsent,
  AccesRefuse,
  EstUnDossier,
  TropGrand,
  Autre
};

std::string phrase(Cause cause, long code) {
  switch (cause) {
    case Cause::DisquePlein:
      return "espace disque insuffisant, libérez de la place puis réessayez.";
    case Cause::OuvertAilleurs:
      return "le fichier est ouvert dans un autre programme, fermez-le puis réessayez.";
    case Cause::NomTropLong:
      return "le nom ou le chemin du fichier est trop long pour le système.";
    case Cause::NomRefuse:
      return "le système n'accepte pas ce nom de fichier.";
    case Cause::DossierAbsent:
      return "le dossier ou le lecteur n'existe pas ou n'est plus disponible.";
    case Cause::AccesRefuse:
      return "le système refuse l'écriture à cet endroit (droits insuffisants ou disque protégé).";
    case Cause::EstUnDossier:
      return "un dossier porte déjà ce nom.";
    case Cause::TropGrand:
      return "le fichier dépasse la taille que ce disque accepte.";
    case Cause::Autre:
      break;
  }
  // This is reached only from Autre, since every other case returns: an unlisted code 4242 gives
  // "le système a refusé l'opération (erreur 4242).".
  return "le système a refusé l'opération (erreur " + std::to_string(code) + ").";
}

Cause causeErrno(int numero) {
  switch (numero) {
    // EDQUOT and ETXTBSY are compiled in only where the platform defines them; a quota overrun
    // gets the full-disk sentence.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Cause::DisquePlein;
    case EFBIG:
      return Cause::TropGrand;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return Cause::OuvertAilleurs;
    case ENAMETOOLONG:
      return Cause::NomTropLong;
    case EILSEQ:
    // Any EINVAL from a file call gets the refused-name sentence, whatever argument was invalid.
    case EINVAL:
      return Cause::NomRefuse;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
      return Cause::DossierAbsent;
    case EACCES:
    case EPERM:
    case EROFS:
      return Cause::AccesRefuse;
    case EISDIR:
      return Cause::EstUnDossier;
    default:
      return Cause::Autre;
  }
}

Cause causeWindows(unsigned long code) {
  switch (code) {
    case 39:    // ERROR_HANDLE_DISK_FULL
    case 112:   // ERROR_DISK_FULL
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
      return Cause::DisquePlein;
    case 32:    // ERROR_SHARING_VIOLATION
    case 33:    // ERROR_LOCK_VIOLATION
    case 1224:  // ERROR_USER_MAPPED_FILE
      return Cause::OuvertAilleurs;
    case 206:  // ERROR_FILENAME_EXCED_RANGE
      return Cause::NomTropLong;
    case 123:  // ERROR_INVALID_NAME
    case 161:  // ERROR_BAD_PATHNAME
      return Cause::NomRefuse;
    case 2:   // ERROR_FILE_NOT_FOUND
    case 3:   // ERROR_PATH_NOT_FOUND
    case 15:  // ERROR_INVALID_DRIVE
    case 21:  // ERROR_NOT_READY: a removed key or an empty card reader
    case 53:  // ERROR_BAD_NETPATH
    case 67:  // ERROR_BAD_NET_NAME
      return Cause::DossierAbsent;
    case 5:   // ERROR_ACCESS_DENIED
    case 19:  // ERROR_WRITE_PROTECT
      return Cause::AccesRefuse;
    case 267:  // ERROR_DIRECTORY
      return Cause::EstUnDossier;
    case 223:  // ERROR_FILE_TOO_LARGE
      return Cause::TropGrand;
    default:
      return Cause::Autre;
  }
}

}  // namespace

std::string phraseErreurErrno(int numero) { return phrase(causeErrno(numero), numero); }

std::string phraseErreurWindows(unsigned long code) {
  return phrase(causeWindows(code), static_cast<long>(code));
}

std::string phraseErreur(const std::error_code& erreur) {
#ifdef _WIN32
  // Only under Windows does a system_category error hold a GetLastError code; any other category,
  // and every error on other systems, is read as errno.
  if (erreur.category() == std::system_category())
    return phraseErreurWindows(static_cast<unsigned long>(erreur.value()));
#endif
  return phraseErreurErrno(erreur.value());
}

}  // namespace velorin
