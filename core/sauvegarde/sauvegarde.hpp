#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"
#include "core/sauvegarde/chiffrement.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::sauvegarde {

inline constexpr const char* kPhraseTropCourte = "La phrase secrète doit contenir au moins 6 caractères.";

// Counted as the page counts a text's length (UTF-16 units), so both refuse the same phrases.
bool phraseAcceptable(std::string_view phrase);

// "vln-sauvegarde-<ms>.tavrix.json".
std::string nomFichierSauvegarde(std::int64_t instantMs);

// An export with everything that can fail done, before any file is opened: every module record
// (example and training ones included) and the settings read in one read of the store, a fresh
// salt and iv drawn, the key derived.
class ExportSauvegarde {
 public:
  // The file's text, handed to `sortie` piece by piece as it is encrypted: a large backup is
  // never held whole. False when the cipher fails.
  bool ecrire(const SortieTexte& sortie) const;

 private:
  friend Resultat<ExportSauvegarde> preparerExport(Magasin&, std::string_view, std::int64_t, std::int64_t);
  std::string clair_;
  Cle cle_{};
  std::int64_t iterations_ = kIterationsSauvegarde;
  std::vector<unsigned char> sel_;
  std::vector<unsigned char> iv_;
};

// `exporte_le` is `instantMs`, the instant the file is named after. `iterations` is lowered only
// by tests.
Resultat<ExportSauvegarde> preparerExport(Magasin& magasin, std::string_view phrase, std::int64_t instantMs,
                                          std::int64_t iterations = kIterationsSauvegarde);

struct BilanRestauration {
  std::int64_t tables = 0;
  std::int64_t fiches = 0;
  nlohmann::json structure;  // the restored settings over their defaults, or null
};

// Replaces every module table the file holds, and the settings if it holds them, with its
// "RESTAURATION_SAUVEGARDE" entry, all in one transaction: any failure, a wrong phrase first of
// all, leaves the store as it was and answers kFichierInvalide, except a full disk, told as the
// store tells it (kDisquePleinMagasin). Accounts, journal, `meta` and `formation` are never touched.
Resultat<BilanRestauration> restaurer(Magasin& magasin, const std::string& utilisateur,
                                      std::string_view texte, std::string_view phrase);

// The same from a file on disk, read once front to back: only the ciphertext's bytes (about a
// ninth of the text) are held, then decrypted where they lie, never the text, so a large backup
// restores in memory well under its own size.
Resultat<BilanRestauration> restaurerFichier(Magasin& magasin, const std::string& utilisateur,
                                             const std::filesystem::path& chemin, std::string_view phrase);

}  // namespace velorin::sauvegarde
