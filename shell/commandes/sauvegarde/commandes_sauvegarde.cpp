#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/common/horloge.hpp"
#include "core/sauvegarde/sauvegarde.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"

namespace velorin::shell {

namespace {

std::string auteur(const securite::Acteur& acteur) {
  return acteur.identifiant.empty() ? "proprietaire" : acteur.identifiant;
}

// A failure before the file exists is the command's failure (the dialog stays open); once the
// file is being written, the outcome is the message either way, as for any saved file.
nlohmann::json exporterSauvegarde(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const std::int64_t instant = HorlogeSysteme().maintenantMs();
  auto pret = sauvegarde::preparerExport(contexte.poste->magasin(), texteOptionnel(args, "phrase"), instant);
  if (!pret) throw ErreurCommande(pret.message());
  const EmplacementDocument emplacement =
      emplacementDocument(produit().nom, sauvegarde::nomFichierSauvegarde(instant), false);
  try {
    const std::string chemin = enregistrerDocument(
        contexte, emplacement, [&pret](const EcrireOctets& ecrire) { return pret.valeur().ecrire(ecrire); });
    return {{"chemin", chemin},
            {"message", "Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : " + chemin}};
  } catch (const ErreurCommande& erreur) {
    return {{"chemin", nullptr},
            {"message", std::string("Échec d'enregistrement Windows : ") + erreur.what()}};
  }
}

nlohmann::json restaurerSauvegarde(const ContexteCommandes& contexte, const securite::Acteur& acteur,
                                   const nlohmann::json& args) {
  auto bilan = sauvegarde::restaurer(contexte.poste->magasin(), auteur(acteur),
                                     texteOptionnel(args, "contenu"), texteOptionnel(args, "phrase"));
  if (!bilan) throw ErreurCommande(bilan.message());
  return {{"tables", bilan.valeur().tables},
          {"fiches", bilan.valeur().fiches},
          {"structure", bilan.valeur().structure}};
}

}  // namespace

void enregistrerCommandesSauvegarde(Registre& registre, const ContexteCommandes& contexte) {
  registre.ajouter("exporter_sauvegarde", securite::Droit::GererParametres,
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return exporterSauvegarde(contexte, args);
                   });
  registre.ajouter("restaurer_sauvegarde", securite::Droit::GererParametres,
                   [&contexte](const securite::Acteur& acteur, const nlohmann::json& args) {
                     return restaurerSauvegarde(contexte, acteur, args);
                   });
}

}  // namespace velorin::shell
