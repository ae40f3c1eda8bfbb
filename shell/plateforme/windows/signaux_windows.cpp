#include <windows.h>

#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/evenement_arret.hpp"

namespace velorin::shell::plateforme {

namespace {

HANDLE evenementArret = nullptr;

// Runs on a thread the system starts for the event. Ctrl+C, Ctrl+Break and a closed console
// all ask for the same clean stop; returning TRUE keeps the default handler from ending the
// process before the store is closed.
BOOL WINAPI signalerArret(DWORD) {
  SetEvent(evenementArret);
  return TRUE;
}

}  // namespace

HANDLE evenementArretDemande() { return evenementArret; }

void preparerSignauxArret() {
  evenementArret = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&signalerArret, TRUE);
}

void attendreSignalArret() { WaitForSingleObject(evenementArret, INFINITE); }

// A Windows session always has a desktop to show a window on.
bool affichageDisponible() { return true; }

}  // namespace velorin::shell::plateforme
