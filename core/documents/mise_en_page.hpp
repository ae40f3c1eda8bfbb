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
