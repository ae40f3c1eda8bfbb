#pragma once

namespace velorin::tests {

// The process's environment, changed the way each system's C runtime reads it back; the time
// zone is read again at once, so local-time functions see the new TZ.
void definirVariable(const char* nom, const char* valeur);
void effacerVariable(const char* nom);
void relireFuseau();

}  // namespace velorin::tests
