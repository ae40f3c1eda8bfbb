#include <pthread.h>

#include <csignal>
#include <cstdlib>

#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

namespace {

sigset_t signauxArret() {
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  return signaux;
}

}  // namespace

void preparerSignauxArret() {
  const sigset_t signaux = signauxArret();
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
}

void attendreSignalArret() {
  const sigset_t signaux = signauxArret();
  int recu = 0;
  while (sigwait(&signaux, &recu) != 0) {
  }
}

bool affichageDisponible() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace velorin::shell::plateforme
