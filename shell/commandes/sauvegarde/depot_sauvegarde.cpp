/*
 * Manages the on-disk depots used to receive a backup in pieces. Each depot is a pair of files in
 * sauvegardes-recues: <depot>.recu holds the bytes received and <depot>.taille holds the declared
 * length. ouvrir creates the pair, ajouter appends strictly in order, fichierComplet checks that
 * the lengths match, and retirer deletes both. chemin validates every name before any path is
 * built from it.
 */
#include "shell/commandes/sauvegarde/depot_sauvegarde.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/common/aleatoire.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/common/erreur_fichier.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".recu";
constexpr std::size_t kChiffresDepot = 32;

// The declared length, kept beside the bytes: what a depot may grow to.
fs::path cheminTaille(const fs::path& fichier) {
  fs::path taille = fichier;
  return taille.replace_extension(".taille");
}

// A missing or unreadable length file gives -1, which no received size can match, so the depot
// counts as lost.
std::int64_t tailleAnnoncee(const fs::path& fichier) {
  std::ifstream flux(cheminTaille(fichier));
  std::int64_t taille = -1;
  flux >> taille;
  return flux ? taille : -1;
}

[[noreturn]] void perdu() {
  throw ErreurCommande("Fichier de sauvegarde introuvable ou incomplet : choisissez-le de nouveau.");
}

}  // namespace

DepotsSauvegarde::DepotsSauvegarde(fs::path dossierDonnees)
    : dossier_(std::move(dossierDonnees) / "sauvegardes-recues") {}

fs::path DepotsSauvegarde::chemin(std::string_view depot) const {
  // The name comes from the page: only what ouvrir() makes is ever a path.
  if (depot.size() != kChiffresDepot || !std::all_of(depot.begin(), depot.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      }))
    perdu();
  return dossier_ / cheminUtf8(std::string(depot) + std::string(kExtension));
}

void DepotsSauvegarde::retirerTous() const {
  std::error_code ignore;
  fs::remove_all(dossier_, ignore);
}

std::string DepotsSauvegarde::ouvrir(std::int64_t taille) const {
  if (taille > kTailleDepotMax)
    throw ErreurCommande("Fichier de sauvegarde trop volumineux : 2 Gio au plus.");
  retirerTous();
  std::error_code erreur;
  fs::create_directories(dossier_, erreur);
  if (erreur) throw ErreurCommande("Réception du fichier de sauvegarde impossible : " + phraseErreur(erreur));
  // Room for the file, and for about half as much again that the restore writes to the store.
  const fs::space_info place = fs::space(dossier_, erreur);
  // For example, a 200 MB file needs 300 MB available. If the free space cannot be read, the check
  // is skipped.
  if (!erreur && static_cast<std::uintmax_t>(taille + taille / 2) > place.available)
    throw ErreurCommande(
        "Espace disque insuffisant pour recevoir cette sauvegarde : libérez de la place puis réessayez.");
  // Half of kChiffresDepot is requested, matching the 32 characters that chemin accepts.
  const std::string depot = hexAleatoire(kChiffresDepot / 2);
  const fs::path fichier = chemin(depot);
  std::ofstream(cheminTaille(fichier)) << taille;
  // errno is cleared so that an earlier value is not reported; EIO is reported when the stream
  // failure sets none.
  errno = 0;
  if (!std::ofstream(fichier, std::ios::binary))
    throw ErreurCommande("Réception du fichier de sauvegarde impossible : " +
                         phraseErreurErrno(errno ? errno : EIO));
  return depot;
}

std::int64_t DepotsSauvegarde::ajouter(std::string_view depot, std::int64_t position,
                                       std::string_view octets) const {
  const fs::path fichier = chemin(depot);
  std::error_code erreur;
  const auto recus = fs::file_size(fichier, erreur);
  const std::int64_t taille = tailleAnnoncee(fichier);
  const auto apres = position + static_cast<std::int64_t>(octets.size());
  // A piece is accepted only at the current end of the file and within the declared length. With 6
  // of 10 bytes received, position 6 with 4 bytes gives 10, while position 4, or 5 bytes, is
  // refused.
  if (erreur || static_cast<std::int64_t>(recus) != position || apres > taille) perdu();
  errno = 0;
  std::ofstream flux(fichier, std::ios::binary | std::ios::app);
  flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  flux.flush();
  if (!flux) {
    const int numero = errno ? errno : EIO;
    flux.close();
    // Truncating back to position undoes a partial write, so a retry of the same piece still
    // starts at the file's end.
    fs::resize_file(fichier, static_cast<std::uintmax_t>(position), erreur);
    throw ErreurCommande("Réception du fichier de sauvegarde impossible : " + phraseErreurErrno(numero));
  }
  return apres;
}

fs::path DepotsSauvegarde::fichierComplet(std::string_view depot) const {
  const fs::path fichier = chemin(depot);
  std::error_code erreur;
  const auto recus = fs::file_size(fichier, erreur);
  if (erreur || static_cast<std::int64_t>(recus) != tailleAnnoncee(fichier)) perdu();
  return fichier;
}

void DepotsSauvegarde::retirer(std::string_view depot) const {
  const fs::path fichier = chemin(depot);
  std::error_code ignore;
  fs::remove(fichier, ignore);
  fs::remove(cheminTaille(fichier), ignore);
}

}  // namespace velorin::shell
