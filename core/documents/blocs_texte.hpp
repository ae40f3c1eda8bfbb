#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/documents/description_pages.hpp"
#include "core/documents/mise_en_page.hpp"

namespace velorin::documents {

// The house colours every document shares.
inline constexpr Couleur kBleu{0x1D, 0x3F, 0x91};
inline constexpr Couleur kOr{0xE8, 0xA8, 0x08};
inline constexpr Couleur kTexte{0x11, 0x13, 0x18};
inline constexpr Couleur kTexteAttenue{0x5A, 0x60, 0x70};
inline constexpr Couleur kMeta{0x33, 0x41, 0x55};
inline constexpr Couleur kLieu{0x47, 0x55, 0x69};
inline constexpr Couleur kRegleInterne{0x94, 0xA3, 0xB8};
inline constexpr Couleur kZebre{0xF8, 0xFA, 0xFC};

// A line box is 1.2 times the font size; Roboto's baseline sits 0.94 of the size below its top.
inline constexpr double kInterligne = 1.2;
inline constexpr double kBaseLigne = 0.94;

// Lines of text of one face, size and colour, placed together.
struct Bloc {
  std::vector<std::string> lignes;
  Face face;
  double taille;
  Couleur couleur;
  double interligne = kInterligne;
  double hauteur() const { return static_cast<double>(lignes.size()) * taille * interligne; }
};

// The texts cut into lines no wider than `largeurMax`, each text starting a new line.
Bloc bloc(const Mesure& mesure, const std::vector<std::string>& textes, Face face, double taille,
          Couleur couleur, double largeurMax);

// The lines laid from `yHaut` down, aligned within [x, x + largeur]; empty lines take room only.
void poser(const Bloc& b, const Mesure& mesure, double x, double largeur, AlignementH h, double yHaut,
           std::vector<Element>& vers);

// The image's size scaled to fit the box, proportions kept.
inline TailleImage ajuster(TailleImage image, double largeurMax, double hauteurMax) {
  const double echelle = std::min(largeurMax / image.largeur, hauteurMax / image.hauteur);
  return {image.largeur * echelle, image.hauteur * echelle};
}

// Images side by side, `ecart` apart, the row centred in [x, x + largeur] and each image
// centred on the row's height; answers that height.
inline double poserCoteACote(const std::vector<std::pair<RoleImage, TailleImage>>& images, double x,
                             double largeur, double yHaut, double ecart, std::vector<Element>& vers) {
  double largeurRangee = ecart * static_cast<double>(images.size() - 1), hauteur = 0;
  for (const auto& [role, taille] : images) {
    largeurRangee += taille.largeur;
    hauteur = std::max(hauteur, taille.hauteur);
  }
  double xImage = x + (largeur - largeurRangee) / 2;
  for (const auto& [role, taille] : images) {
    vers.push_back(
        ImagePlacee{role, xImage, yHaut + (hauteur - taille.hauteur) / 2, taille.largeur, taille.hauteur});
    xImage += taille.largeur + ecart;
  }
  return hauteur;
}

}  // namespace velorin::documents
