#include "shell/commandes/documents/commandes_documents.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/common/base64.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "core/documents/document_pdf.hpp"
#include "core/documents/etat_liste.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"

namespace velorin::shell {

namespace {

// The document request: as the page composed it, or, for a list statement asked for by its
// records ("etat"), composed here from the store, so a statement of any length crosses the
// bridge as a list of ids.
nlohmann::json requeteDe(const ContexteCommandes& contexte, const nlohmann::json& args) {
  if (!args.contains("etat")) return objetRequis(args, "requete");
  const documents::DemandeEtat demande = valeurOuRefus(documents::lireDemandeEtat(args["etat"]));
  return valeurOuRefus(documents::requeteEtatDepuisMagasin(contexte.poste->magasin(), demande));
}

// Straight into the documents folder: the bytes never travel through the page.
nlohmann::json exporterPdf(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const nlohmann::json requete = requeteDe(contexte, args);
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
nlohmann::json genererPdf(const ContexteCommandes& contexte, const nlohmann::json& args) {
  const documents::DocumentPdf pdf = valeurOuRefus(documents::genererPdf(requeteDe(contexte, args)));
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
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return genererPdf(contexte, args);
                   });
}

}  // namespace velorin::shell
