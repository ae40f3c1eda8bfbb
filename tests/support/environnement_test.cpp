/*
 * Maps environment changes and time-zone reloads onto each platform's own C runtime calls.
 */
#include "tests/support/environnement_test.hpp"

#include <cstdlib>
#include <ctime>

namespace velorin::tests {

#ifdef _WIN32
void definirVariable(const char* nom, const char* valeur) { _putenv_s(nom, valeur); }
// On Windows, _putenv_s with an empty value removes the variable.
void effacerVariable(const char* nom) { _putenv_s(nom, ""); }
void relireFuseau() { _tzset(); }
#else
void definirVariable(const char* nom, const char* valeur) { setenv(nom, valeur, 1); }
void effacerVariable(const char* nom) { unsetenv(nom); }
void relireFuseau() { tzset(); }
#endif

}  // namespace velorin::tests
