#include "shell/commandes/documents/commandes_documents.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/common/base64.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "core/documents/document_pdf.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"

namespace velorin::shell {

namespace {

// Straight into the documents folder: the bytes never travel through the page.
nlohmann::json exporterPdf(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const nlohmann::json& requete = objetRequis(args, "requete");
  const std::string nomFichier = nomDocumentPdf(texteOptionnel(args, "nomFichier"));
  const EmplacementDocument emplacement =
      emplacementDocument(produit().nom, nomFichier, booleenOptionnel(args, "ouvrirApres", false));
  const documents::DocumentPdf pdf = valeurOuRefus(documents::genererPdf(requete));
  const std::string chemin = enregistrerDocument(contexte, emplacement, pdf.octets);
  const std::string avertissement = documents::avertissementCaracteres(pdf);
  return {
      {"chemin", chemin},
      {"message", "Fichier enregistré dans : " + chemin + (avertissement.empty() ? "" : " " + avertissement)},
      {"caracteresNonImprimes", pdf.caracteresNonImprimes},
      {"avertissement", avertissement}};
}

// For the viewer and for sharing from the page.
nlohmann::json genererPdf(const nlohmann::json& args) {
  const documents::DocumentPdf pdf = valeurOuRefus(documents::genererPdf(objetRequis(args, "requete")));
  return {{"base64", encoderBase64(pdf.octets)},
          {"pages", pdf.pages},
          {"caracteresNonImprimes", pdf.caracteresNonImprimes},
          {"avertissement", documents::avertissementCaracteres(pdf)}};
}

}  // namespace

void enregistrerCommandesDocuments(Registre& registre, const ContexteCommandes& contexte) {
  registre.ajouter("exporter_pdf", securite::Droit::Lire,
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return exporterPdf(contexte, args);
                   });
  registre.ajouter("generer_pdf", securite::Droit::Lire,
                   [](const securite::Acteur&, const nlohmann::json& args) { return genererPdf(args); });
}

}  // namespace velorin::shell
