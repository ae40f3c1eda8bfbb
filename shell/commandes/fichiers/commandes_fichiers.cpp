#include "shell/commandes/fichiers/commandes_fichiers.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/common/casse_ascii.hpp"
#include "core/common/chemin_utf8.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/base64.hpp"
#include "shell/commandes/fichiers/lien_autorise.hpp"
#include "shell/commandes/fichiers/nettoyage_nom.hpp"

namespace velorin::shell {

namespace {

constexpr std::string_view DOSSIER_PAR_DEFAUT = "TAVRIX";
constexpr std::string_view FICHIER_PAR_DEFAUT = "document-tavrix.pdf";

std::string texteErreurSysteme(int numero) { return std::generic_category().message(numero); }

// Creates or replaces the file. A failure midway leaves what the system wrote. Streams take
// the path as is, so names outside the ANSI code page work on Windows too.
Resultat<Rien> ecrireFichier(const std::filesystem::path& chemin, const std::string& octets) {
  errno = 0;
  std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
  if (fichier) fichier.write(octets.data(), static_cast<std::streamsize>(octets.size())).flush();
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

nlohmann::json enregistrerFichierLocal(const ContexteCommandes& contexte, const nlohmann::json& args) {
  // Every argument is read and checked before anything is written.
  const std::string dossierApp = nettoyerNom(texteOptionnel(args, "dossierApp"), DOSSIER_PAR_DEFAUT);
  const std::string nomFichier = nettoyerNom(texteOptionnel(args, "nomFichier"), FICHIER_PAR_DEFAUT);
  const bool ouvrirApres = booleenOptionnel(args, "ouvrirApres", false);
  if (ouvrirApres && !ouvrableApres(nomFichier))
    throw ErreurCommande("Ouverture après enregistrement réservée aux fichiers PDF, CSV et JSON.");
  auto octets = decoderBase64(texteOptionnel(args, "contenuBase64"));
  if (!octets) throw ErreurCommande(octets.message());

  auto chemin = enregistrerDocument(contexte, dossierApp, nomFichier, octets.valeur());
  if (!chemin) throw ErreurCommande(chemin.message());
  // The file is saved either way; a viewer that does not start is no failure of the save.
  if (ouvrirApres) (void)contexte.ouvrirParDefaut(texteUtf8(chemin.valeur()));
  return texteUtf8(chemin.valeur());
}

nlohmann::json ouvrirUrlExterne(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const std::string url = texteOptionnel(args, "url");
  if (!lienAutorise(url)) throw ErreurCommande("Seule l'ouverture volontaire de WhatsApp est autorisée.");
  if (auto ouvert = contexte.ouvrirParDefaut(url); !ouvert)
    throw ErreurCommande("Ouverture externe impossible : " + ouvert.message());
  return nullptr;
}

}  // namespace

Resultat<std::filesystem::path> enregistrerDocument(const ContexteCommandes& contexte,
                                                    std::string_view dossierApp, std::string_view nomFichier,
                                                    const std::string& octets) {
  const std::filesystem::path dossier =
      contexte.dossierDocuments / cheminUtf8(nettoyerNom(dossierApp, DOSSIER_PAR_DEFAUT));
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur)
    return Resultat<std::filesystem::path>::echec("Création dossier impossible : " + erreur.message());

  const std::filesystem::path chemin = dossier / cheminUtf8(nettoyerNom(nomFichier, FICHIER_PAR_DEFAUT));
  if (auto ecrit = ecrireFichier(chemin, octets); !ecrit)
    return Resultat<std::filesystem::path>::echec("Écriture fichier impossible : " + ecrit.message());
  return chemin;
}

void enregistrerCommandesFichiers(Registre& registre, const ContexteCommandes& contexte) {
  registre.ajouter("enregistrer_fichier_local", securite::Droit::Lire,
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return enregistrerFichierLocal(contexte, args);
                   });
  registre.ajouter("ouvrir_url_externe", securite::Droit::Lire,
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return ouvrirUrlExterne(contexte, args);
                   });
}

}  // namespace velorin::shell
