#include "shell/commandes/echanges/commandes_echanges.hpp"

#include <memory>

#include "core/common/base64.hpp"
#include "core/echanges/export_csv.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/echanges/imports_csv.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"

namespace velorin::shell {

namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

const Module& moduleRequis(const json& args) {
  const Module* module = moduleParId(texteRequis(args, "module"));
  if (!module) throw ErreurCommande("Module inconnu.");
  return *module;
}

json importerCsv(ImportsCsv& imports, const Acteur& acteur, const json& args) {
  const Module& module = moduleRequis(args);
  auto morceau = decoderBase64(texteOptionnel(args, "contenuBase64"));
  if (!morceau) throw ErreurCommande(morceau.message());
  const std::string id =
      imports.recevoir(texteOptionnel(args, "import"), module, std::move(morceau).valeur());
  if (booleenOptionnel(args, "fin", true)) imports.lancer(id, acteur.identifiant);
  return {{"import", id}};
}

// Written by the core from the store, straight into the documents folder: a year of cash book
// never crosses the bridge.
json exporterCsv(const ContexteCommandes& contexte, const json& args) {
  const Module& module = moduleRequis(args);
  const auto ids = textesRequis(args, "ids");
  const EmplacementDocument emplacement =
      emplacementDocument(produit().nom, texteRequis(args, "nomFichier"), false);
  const auto csv = valeurOuRefus(echanges::exporterCsv(contexte.poste->magasin(), module, ids));
  const std::string chemin = enregistrerDocument(contexte, emplacement, csv.texte);
  return {{"chemin", chemin},
          {"lignes", csv.lignes},
          {"message",
           std::to_string(csv.lignes) + " ligne(s) CSV exportée(s). Fichier enregistré dans : " + chemin}};
}

}  // namespace

void enregistrerCommandesEchanges(Registre& registre, const ContexteCommandes& contexte) {
  // Shared by the handlers, so it lives as long as the registry: its end stops and waits for
  // the imports still running, while the store is still open.
  auto imports = std::make_shared<ImportsCsv>(*contexte.poste);
  registre.ajouter("importer_csv", Droit::Ecrire, [imports](const Acteur& acteur, const json& args) {
    return importerCsv(*imports, acteur, args);
  });
  registre.ajouter("avancement_import_csv", Droit::Ecrire, [imports](const Acteur&, const json& args) {
    return imports->avancement(texteRequis(args, "import"));
  });
  registre.ajouter("exporter_csv", Droit::Lire,
                   [&contexte](const Acteur&, const json& args) { return exporterCsv(contexte, args); });
}

}  // namespace velorin::shell
