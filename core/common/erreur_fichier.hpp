#pragma once

#include <string>
#include <system_error>

namespace velorin {

// What a person can do about a failed file operation, said in French whatever the system
// answered: the system's own texts are English on Linux and under mingw ("Permission denied"
// for a PDF held open by a viewer), and a code alone helps nobody. Each sentence ends with its
// full stop and follows a prefix such as "Écriture fichier impossible : ".
std::string phraseErreurErrno(int numero);
// The same for a Windows error code (GetLastError), read as a number so both tables are
// checked on every system.
std::string phraseErreurWindows(unsigned long code);
// An error_code from the standard library: errno values, or Windows codes under mingw.
std::string phraseErreur(const std::error_code& erreur);

// The two sentences no system code carries.
inline constexpr const char* kPhraseLienRefuse =
    "ce nom désigne un lien vers un autre emplacement, qui n'est jamais suivi : supprimez ce lien puis "
    "réessayez.";
inline constexpr const char* kPhraseContenuNonProduit = "le contenu du fichier n'a pas pu être produit.";

}  // namespace velorin
