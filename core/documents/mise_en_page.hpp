#pragma once

#include <optional>
#include <string_view>

#include "core/documents/description_pages.hpp"
#include "core/documents/requete_document.hpp"

namespace velorin::documents {

// Width in points of a line of text in one face and size, as the writer will print it.
class Mesure {
 public:
  virtual ~Mesure() = default;
  virtual double largeur(Face face, double taille, std::string_view texte) const = 0;
};

// Size in pixels of an image the writer can read; only its proportions matter here.
struct TailleImage {
  double largeur, hauteur;
};

// The box, in points, a document prints a settings image into, proportions kept.
struct CadreImage {
  double largeur, hauteur;
};
inline constexpr CadreImage kCadreLogo{96, 54};
inline constexpr CadreImage kCadreSignature{105, 64};
inline constexpr CadreImage kCadreCachet{72, 72};

// The images of the settings that could be read; an absent one is left out of the document.
struct TaillesImages {
  std::optional<TailleImage> logo, signature, cachet;
};

// The pages of a document: brand band, header, title, table cut into pages with its header row
// repeated, signature block, footers. Pure: every size comes from the request, the measure and
// the image sizes.
DescriptionPages mettreEnPage(const RequeteDocument& requete, const Mesure& mesure,
                              const TaillesImages& images);

}  // namespace velorin::documents
