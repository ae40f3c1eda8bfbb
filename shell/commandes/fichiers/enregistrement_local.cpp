#include "shell/commandes/fichiers/enregistrement_local.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/common/casse_ascii.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

namespace {

std::string texteErreurSysteme(int numero) { return std::generic_category().message(numero); }

// Creates or replaces the file. A failure midway leaves what the system wrote. Streams take
// the path as is, so names outside the ANSI code page work on Windows too.
Resultat<Rien> ecrireFichier(const std::filesystem::path& chemin,
                             const std::function<bool(std::ostream&)>& ecrire) {
  errno = 0;
  std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
  if (fichier && !ecrire(fichier)) return Resultat<Rien>::echec(texteErreurSysteme(EIO));
  if (fichier) fichier.flush();
  if (!fichier) return Resultat<Rien>::echec(texteErreurSysteme(errno != 0 ? errno : EIO));
  return Rien{};
}

// Open-after is for the documents this product writes; anything else could be a program or
// a script the system would run.
bool ouvrableApres(const std::string& nomFichier) {
  const auto point = nomFichier.rfind('.');
  if (point == std::string::npos) return false;
  const std::string extension = enMinusculesAscii(nomFichier.substr(point));
  return extension == ".pdf" || extension == ".csv" || extension == ".json";
}

}  // namespace

EmplacementDocument emplacementDocument(std::string_view dossierApp, std::string_view nomFichier,
                                        bool ouvrirApres) {
  EmplacementDocument emplacement{nettoyerNom(dossierApp, kDossierParDefaut),
                                  nettoyerNom(nomFichier, kFichierParDefaut), ouvrirApres};
  if (ouvrirApres && !ouvrableApres(emplacement.nomFichier))
    throw ErreurCommande("Ouverture après enregistrement réservée aux fichiers PDF, CSV et JSON.");
  return emplacement;
}

std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const std::string& octets) {
  return enregistrerDocument(contexte, emplacement, [&octets](std::ostream& fichier) {
    fichier.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    return true;
  });
}

std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const std::function<bool(std::ostream&)>& ecrire) {
  const std::filesystem::path dossier = contexte.dossierDocuments / cheminUtf8(emplacement.dossierApp);
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) throw ErreurCommande("Création dossier impossible : " + erreur.message());

  const std::filesystem::path chemin = dossier / cheminUtf8(emplacement.nomFichier);
  if (auto ecrit = ecrireFichier(chemin, ecrire); !ecrit)
    throw ErreurCommande("Écriture fichier impossible : " + ecrit.message());
  if (emplacement.ouvrirApres) (void)contexte.ouvrirParDefaut(texteUtf8(chemin));
  return texteUtf8(chemin);
}

}  // namespace velorin::shell
