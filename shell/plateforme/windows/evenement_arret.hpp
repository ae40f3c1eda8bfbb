#pragma once

#include <windows.h>

namespace velorin::shell::plateforme {

// Set once a stop is requested; the window waits on it beside its browser process.
HANDLE evenementArretDemande();

}  // namespace velorin::shell::plateforme
