#include <windows.h>

#include <thread>

#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/evenement_arret.hpp"

namespace velorin::shell::plateforme {

namespace {

HANDLE evenementArret = nullptr;
HANDLE evenementTermine = nullptr;

// Returning from the handler of a closed console, a logoff or a shutdown ends the process at
// once, store open or not; the system gives the handler about five seconds.
constexpr DWORD ATTENTE_FERMETURE_MS = 4500;

// Runs on a thread the system starts for the event. Ctrl+C, Ctrl+Break and a closed console
// all ask for the same clean stop.
BOOL WINAPI signalerArret(DWORD type) {
  SetEvent(evenementArret);
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
    WaitForSingleObject(evenementTermine, ATTENTE_FERMETURE_MS);
  return TRUE;
}

// A desktop program without a window of its own hears neither taskkill (WM_CLOSE) nor the end of
// the session (WM_ENDSESSION), which would end it with the store open: a hidden one hears both.
LRESULT CALLBACK fenetreArret(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE) {
    SetEvent(evenementArret);
    return 0;
  }
  if (message == WM_ENDSESSION && w) {
    SetEvent(evenementArret);
    WaitForSingleObject(evenementTermine, ATTENTE_FERMETURE_MS);
    return 0;
  }
  return DefWindowProcW(fenetre, message, w, l);
}

void ecouterFenetreArret() {
  WNDCLASSW classe{};
  classe.lpfnWndProc = &fenetreArret;
  classe.hInstance = GetModuleHandleW(nullptr);
  classe.lpszClassName = L"VelorinArret";
  if (!RegisterClassW(&classe)) return;
  // A top-level window never shown: message-only windows receive no broadcast.
  if (!CreateWindowExW(0, classe.lpszClassName, L"TAVRIX Velorin Pro", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                       nullptr, classe.hInstance, nullptr))
    return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

}  // namespace

HANDLE evenementArretDemande() { return evenementArret; }

void signalerArretTermine() {
  if (evenementTermine) SetEvent(evenementTermine);
}

void preparerSignauxArret() {
  evenementArret = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  evenementTermine = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&signalerArret, TRUE);
  std::thread(&ecouterFenetreArret).detach();
}

void attendreSignalArret() { WaitForSingleObject(evenementArret, INFINITE); }

// A Windows session always has a desktop to show a window on.
bool affichageDisponible() { return true; }

}  // namespace velorin::shell::plateforme
