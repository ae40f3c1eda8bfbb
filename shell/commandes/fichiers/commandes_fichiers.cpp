#include "shell/commandes/fichiers/commandes_fichiers.hpp"

#include "core/common/base64.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"
#include "shell/commandes/fichiers/lien_autorise.hpp"

namespace velorin::shell {

namespace {

nlohmann::json enregistrerFichierLocal(const ContexteCommandes& contexte, const nlohmann::json& args) {
  // Every argument is read and checked before anything is written.
  const std::string dossierApp = texteOptionnel(args, "dossierApp");
  const std::string nomFichier = texteOptionnel(args, "nomFichier");
  const EmplacementDocument emplacement =
      emplacementDocument(dossierApp, nomFichier, booleenOptionnel(args, "ouvrirApres", false));
  auto octets = decoderBase64(texteOptionnel(args, "contenuBase64"));
  if (!octets) throw ErreurCommande(octets.message());
  return enregistrerDocument(contexte, emplacement, octets.valeur());
}

nlohmann::json ouvrirUrlExterne(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const std::string url = texteOptionnel(args, "url");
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
