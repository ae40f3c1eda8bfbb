#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

#include "shell/plateforme/plateforme.hpp"

extern char** environ;

namespace velorin::shell::plateforme {

Resultat<Rien> ouvrirParDefaut(const std::string& cible) {
  // An argument vector, never a shell line: the path or link reaches xdg-open as one word.
  char programme[] = "xdg-open";
  std::string argument = cible;
  char* arguments[] = {programme, argument.data(), nullptr};

  // Called from worker threads whose signal mask is the thread pool's business, not the child's.
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  sigset_t aucun;
  sigemptyset(&aucun);
  posix_spawnattr_setsigmask(&attributs, &aucun);
  posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK);
  pid_t processus = 0;
  const int erreur = posix_spawnp(&processus, programme, nullptr, &attributs, arguments, environ);
  posix_spawnattr_destroy(&attributs);
  if (erreur != 0) return Resultat<Rien>::echec(std::system_category().message(erreur));
  // Not waited for by the caller, but reaped so it leaves no zombie behind.
  std::thread([processus] {
    int etat = 0;
    while (waitpid(processus, &etat, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Rien{};
}

}  // namespace velorin::shell::plateforme
