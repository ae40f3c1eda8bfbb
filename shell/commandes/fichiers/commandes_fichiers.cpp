#include "shell/commandes/fichiers/commandes_fichiers.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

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

nlohmann::json enregistrerFichierLocal(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const std::string dossierApp = nettoyerNom(args.value("dossierApp", std::string()), DOSSIER_PAR_DEFAUT);
  const std::string nomFichier = nettoyerNom(args.value("nomFichier", std::string()), FICHIER_PAR_DEFAUT);
  // Decoded before the folder is touched: bad content leaves nothing behind.
  auto octets = decoderBase64(args.value("contenuBase64", std::string()));
  if (!octets) throw ErreurCommande(octets.message());

  const std::filesystem::path dossier = contexte.dossierDocuments / dossierApp;
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) throw ErreurCommande("Création dossier impossible : " + erreur.message());

  const std::filesystem::path chemin = dossier / nomFichier;
  if (auto ecrit = ecrireFichier(chemin, octets.valeur()); !ecrit)
    throw ErreurCommande("Écriture fichier impossible : " + ecrit.message());
  // The file is saved either way; a viewer that does not start is no failure of the save.
  if (args.value("ouvrirApres", false)) (void)contexte.ouvrirParDefaut(chemin.string());
  return chemin.string();
}

nlohmann::json ouvrirUrlExterne(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const std::string url = args.value("url", std::string());
  if (!lienAutorise(url)) throw ErreurCommande("Seule l'ouverture volontaire de WhatsApp est autorisée.");
  if (auto ouvert = contexte.ouvrirParDefaut(url); !ouvert)
    throw ErreurCommande("Ouverture externe impossible : " + ouvert.message());
  return nullptr;
}

}  // namespace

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
