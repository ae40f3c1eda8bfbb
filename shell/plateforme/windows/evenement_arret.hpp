#pragma once

#include <windows.h>

namespace velorin::shell::plateforme {

// Set once a stop is requested; the window waits on it beside its browser process.
HANDLE evenementArretDemande();

// Called once the program has closed its store: a console closing, a logoff or a shutdown
// waits for it before letting the system end the process.
void signalerArretTermine();

}  // namespace velorin::shell::plateforme
