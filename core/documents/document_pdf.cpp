/*
 * Turns a page request into PDF bytes. The request is read first, and a malformed one returns
 * before any image is decoded. Only the images that will be printed are then decoded. The page is
 * laid out with their sizes and rendered. An exception thrown while loading fonts, laying out or
 * rendering becomes an Echec with a French sentence.
 */
#include "core/documents/document_pdf.hpp"

#include <exception>

#include "core/documents/mise_en_page.hpp"
#include "core/documents/polices.hpp"
#include "core/documents/rendu_pdf.hpp"
#include "core/documents/requete_document.hpp"

namespace velorin::documents {
namespace {

// Only the images the document will print are decoded.
std::optional<Image> imageVoulue(bool voulue, const std::string& dataUrl) {
  // An unwanted image or an empty data URL gives no image without calling the decoder.
  return voulue && !dataUrl.empty() ? lireImage(dataUrl) : std::nullopt;
}

// Layout needs only the pixel dimensions, as doubles; a missing image gives no size.
std::optional<TailleImage> taille(const std::optional<Image>& image) {
  if (!image) return std::nullopt;
  return TailleImage{static_cast<double>(image->largeur), static_cast<double>(image->hauteur)};
}

}  // namespace

Resultat<DocumentPdf> genererPdf(const nlohmann::json& json) {
  const Resultat<RequeteDocument> lue = lireRequete(json);
  if (!lue) return lue.echec();
  const RequeteDocument& requete = lue.valeur();
  const Identite& s = requete.structure;
  ImagesDocument images;
  images.logo = imageVoulue(s.afficherLogo, s.logoDataUrl);
  // Signature and stamp are printed only on signable requests; the logo depends on its setting
  // alone.
  if (requete.signable) {
    images.signature = imageVoulue(s.apposerSignature, s.signatureDataUrl);
    images.cachet = imageVoulue(s.apposerCachet, s.cachetDataUrl);
  }
  try {
    const Polices& polices = Polices::chargees();
    // Sizes are passed in the order logo, signature, stamp.
    const DescriptionPages description = mettreEnPage(
        requete, polices, {taille(images.logo), taille(images.signature), taille(images.cachet)});
    return rendrePdf(description, polices, images);
  } catch (const std::exception& e) {
    return Echec{std::string("Création du PDF impossible : ") + e.what()};
  }
}

std::string avertissementCaracteres(const DocumentPdf& pdf) {
  if (pdf.caracteresNonImprimes.empty()) return {};
  std::string liste;
  // Characters are joined by single spaces, so two of them read "a b" before the final period.
  for (const std::string& c : pdf.caracteresNonImprimes) liste += (liste.empty() ? "" : " ") + c;
  const bool un = pdf.caracteresNonImprimes.size() == 1;
  return std::string(un ? "Ce caractère n'a pas pu être imprimé et apparaît comme « � » : "
                        : "Ces caractères n'ont pas pu être imprimés et apparaissent comme « � » : ") +
         liste + ".";
}

}  // namespace velorin::documents
