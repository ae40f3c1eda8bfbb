#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

namespace {

constexpr const char* NOM_FICHIER_VERROU = "velorin.verrou";

class VerrouFlock : public VerrouDonnees {
 public:
  explicit VerrouFlock(int descripteur) : descripteur_(descripteur) {}
  ~VerrouFlock() override { ::close(descripteur_); }
  VerrouFlock(const VerrouFlock&) = delete;
  VerrouFlock& operator=(const VerrouFlock&) = delete;

 private:
  int descripteur_;
};

std::string texteErreur(int numero) { return std::system_category().message(numero); }

}  // namespace

Resultat<std::unique_ptr<VerrouDonnees>> verrouillerDonnees(const std::filesystem::path& dossier) {
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return Resultat<std::unique_ptr<VerrouDonnees>>::echec(erreur.message());
  const std::string chemin = (dossier / NOM_FICHIER_VERROU).string();
  // Close-on-exec: a viewer started by "open after saving" must not inherit the lock and keep
  // the folder held once this process has gone. A folder made read-only still locks through
  // an existing file opened for reading.
  int descripteur = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descripteur < 0 && (errno == EROFS || errno == EACCES))
    descripteur = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (descripteur < 0)
    return Resultat<std::unique_ptr<VerrouDonnees>>::echec(chemin + " : " + texteErreur(errno));
  // The kernel drops a flock with the last descriptor of its open file, so at the latest when
  // the process dies.
  while (::flock(descripteur, LOCK_EX | LOCK_NB) != 0) {
    const int numero = errno;
    if (numero == EINTR) continue;
    ::close(descripteur);
    if (numero == EWOULDBLOCK) return std::unique_ptr<VerrouDonnees>();
    return Resultat<std::unique_ptr<VerrouDonnees>>::echec(chemin + " : " + texteErreur(numero));
  }
  return std::unique_ptr<VerrouDonnees>(new VerrouFlock(descripteur));
}

}  // namespace velorin::shell::plateforme
