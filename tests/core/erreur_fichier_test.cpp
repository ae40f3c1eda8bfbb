/*
 * Checks that file-system error codes turn into French sentences a user can act on.
 * phraseErreurErrno takes POSIX errno values, phraseErreurWindows takes Windows numeric codes, and
 * phraseErreur takes a std::error_code. Both tables below expect the same shared sentences, so one
 * failure reads alike on either system. Codes outside the tables fall back to a generic sentence
 * that carries the number.
 */
#include "core/common/erreur_fichier.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace velorin {
namespace {

const std::string kPlein = "espace disque insuffisant, libérez de la place puis réessayez.";
const std::string kOuvert = "le fichier est ouvert dans un autre programme, fermez-le puis réessayez.";
const std::string kTropLong = "le nom ou le chemin du fichier est trop long pour le système.";
const std::string kAbsent = "le dossier ou le lecteur n'existe pas ou n'est plus disponible.";
const std::string kRefuse =
    "le système refuse l'écriture à cet endroit (droits insuffisants ou disque protégé).";
const std::string kDossier = "un dossier porte déjà ce nom.";

// The failures a person meets, as Linux and Windows number them, each said the same way.
TEST(ErreurFichier, ChaqueCodeConnuADonneSaPhraseFrancaise) {
  // Not const, because two codes are appended only where the platform's errno header defines them.
  std::vector<std::pair<int, std::string>> errnos = {
      {ENOSPC, kPlein},
      {EBUSY, kOuvert},
      {ENAMETOOLONG, kTropLong},
      {ENOENT, kAbsent},
      {ENOTDIR, kAbsent},
      {EACCES, kRefuse},
      {EPERM, kRefuse},
      {EROFS, kRefuse},
      {EISDIR, kDossier},
      {EFBIG, "le fichier dépasse la taille que ce disque accepte."},
      {EILSEQ, "le système n'accepte pas ce nom de fichier."}};
#ifdef EDQUOT
  errnos.emplace_back(EDQUOT, kPlein);
#endif
#ifdef ETXTBSY
  errnos.emplace_back(ETXTBSY, kOuvert);
#endif
  for (const auto& [numero, phrase] : errnos) EXPECT_EQ(phraseErreurErrno(numero), phrase) << numero;

  // Windows codes are given as plain numbers, so this mapping is checked on every system, not only
  // where the Windows headers exist.
  const std::vector<std::pair<unsigned long, std::string>> windows = {
      {112, kPlein},
      {39, kPlein},
      {32, kOuvert},
      {33, kOuvert},
      {1224, kOuvert},
      {206, kTropLong},
      {3, kAbsent},
      {15, kAbsent},
      {21, kAbsent},
      {5, kRefuse},
      {19, kRefuse},
      {267, kDossier},
      {123, "le système n'accepte pas ce nom de fichier."}};
  for (const auto& [code, phrase] : windows) EXPECT_EQ(phraseErreurWindows(code), phrase) << code;
}

// Anything else still reads as French, with the number for whoever helps.
TEST(ErreurFichier, UnCodeInconnuResteUnePhraseFrancaiseAvecSonNumero) {
  // The fallback sentence embeds the code in decimal, so the expectation builds it from EIO rather
  // than hard-coding a number.
  EXPECT_EQ(phraseErreurErrno(EIO), "le système a refusé l'opération (erreur " + std::to_string(EIO) + ").");
  EXPECT_EQ(phraseErreurWindows(1117), "le système a refusé l'opération (erreur 1117).");
  // A portable std::errc value must reach the same sentence as the raw errno, here the full-disk
  // one.
  EXPECT_EQ(phraseErreur(std::make_error_code(std::errc::no_space_on_device)), kPlein);
}

}  // namespace
}  // namespace velorin
