#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velorin::shell {

// The largest backup a page may hand over: far beyond 10 000 records per module (187 MB).
inline constexpr std::int64_t kTailleDepotMax = std::int64_t{2} << 30;

// A backup file the page hands over in pieces and the core then restores from disk: one request
// cannot carry a file of hundreds of megabytes, and the text of one held whole would cost its
// size in memory. Files live in <données>/sauvegardes-recues/<depot>.recu until restored; opening
// a new one removes the others, and so does each start.
class DepotsSauvegarde {
 public:
  explicit DepotsSauvegarde(std::filesystem::path dossierDonnees);

  // A new, empty depot for a file of `taille` bytes, the older ones removed. Fails with
  // ErreurCommande "Fichier de sauvegarde trop volumineux : 2 Gio au plus." or, when the disk has
  // not room for the file and what the restore will write, "Espace disque insuffisant pour
  // recevoir cette sauvegarde : libérez de la place puis réessayez.".
  std::string ouvrir(std::int64_t taille) const;
  // Appends `octets` at `position`, which must be the depot's length so far; answers the new length.
  std::int64_t ajouter(std::string_view depot, std::int64_t position, std::string_view octets) const;
  // The depot's file, once all its bytes have arrived.
  std::filesystem::path fichierComplet(std::string_view depot) const;
  void retirer(std::string_view depot) const;
  void retirerTous() const;

 private:
  std::filesystem::path chemin(std::string_view depot) const;
  std::filesystem::path dossier_;
};

}  // namespace velorin::shell
