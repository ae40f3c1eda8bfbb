/*
 * Registers synchronisation package export and import, both under Droit::GererEquipe, and conflict
 * resolution, which only needs Droit::Ecrire. Each lambda holds a reference to the shared store.
 * Export tags the package with the product code from the catalogue, while import and resolution
 * pass along the acting account's identifiant.
 */
#include "shell/commandes/synchronisation/commandes_synchronisation.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/sync/conflit.hpp"
#include "core/sync/paquet_sync.hpp"
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

json resoudreConflit(Magasin& magasin, const Acteur& acteur, const json& args) {
  const std::string choix = texteRequis(args, "choix");
  // Only the exact strings "local" and "distant" pass; "Local" or an empty value gets the same
  // message as a missing argument.
  if (choix != "local" && choix != "distant") throw ErreurCommande("Argument manquant ou invalide : choix.");
  // Both versions of the row are passed whole with the table name, and the text choice becomes
  // sync::Choix for the core resolver.
  return valeurOuRefus(sync::resoudreConflit(
      magasin, texteRequis(args, "table"), objetRequis(args, "local"), objetRequis(args, "distant"),
      choix == "local" ? sync::Choix::local : sync::Choix::distant, acteur.identifiant));
}

}  // namespace

void enregistrerCommandesSynchronisation(Registre& registre, Magasin& magasin) {
  registre.ajouter("exporter_paquet_sync", Droit::GererEquipe, [&magasin](const Acteur&, const json&) {
    return valeurOuRefus(sync::exporterPaquet(magasin, produit().codeProduit));
  });
  registre.ajouter(
      "importer_paquet_sync", Droit::GererEquipe, [&magasin](const Acteur& acteur, const json& args) {
        return valeurOuRefus(sync::importerPaquet(magasin, texteRequis(args, "contenu"), acteur.identifiant));
      });
  registre.ajouter("resoudre_conflit", Droit::Ecrire, [&magasin](const Acteur& acteur, const json& args) {
    return resoudreConflit(magasin, acteur, args);
  });
}

}  // namespace velorin::shell
