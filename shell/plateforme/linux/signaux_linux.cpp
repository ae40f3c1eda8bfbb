#include <semaphore.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

namespace {

// A handler rather than a blocked mask: libraries loaded with the program start threads of
// their own before main, and a signal reaching one of those would end the process at once.
sem_t arretDemande;

void signalerArret(int) { sem_post(&arretDemande); }  // async-signal-safe

}  // namespace

void preparerSignauxArret() {
  sem_init(&arretDemande, 0, 0);
  struct sigaction action {};
  action.sa_handler = &signalerArret;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void attendreSignalArret() {
  while (sem_wait(&arretDemande) != 0 && errno == EINTR) {
  }
}

bool affichageDisponible() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace velorin::shell::plateforme
