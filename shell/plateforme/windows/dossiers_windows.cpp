#include <cstdlib>

#include "shell/commandes/fichiers/dossier_documents.hpp"
#include "shell/demarrage/dossier_donnees.hpp"
#include "shell/plateforme/plateforme.hpp"
#include "shell/plateforme/windows/texte_large.hpp"

namespace velorin::shell::plateforme {

DossiersUtilisateur dossiersUtilisateur() {
  // _wgetenv, not getenv: a profile folder "Hélène" must arrive as the same letters.
  Environnement env;
  for (const wchar_t* nom : {L"USERPROFILE", L"LOCALAPPDATA"})
    if (const wchar_t* valeur = _wgetenv(nom)) env.emplace(utf8(nom), utf8(valeur));
  return {dossierDocuments(env, {}), dossierDonneesParDefaut(env)};
}

}  // namespace velorin::shell::plateforme
