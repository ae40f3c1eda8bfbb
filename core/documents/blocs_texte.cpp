/*
 * Wraps texts into a Bloc of lines, then lays a Bloc out as placed Texte elements. bloc measures
 * each line with the Mesure for the block's face and size. poser should be given the same Mesure,
 * so that centring and right alignment use the widths the cut was made with.
 */
#include "core/documents/blocs_texte.hpp"

#include "core/documents/coupure_lignes.hpp"

namespace velorin::documents {

Bloc bloc(const Mesure& mesure, const std::vector<std::string>& textes, Face face, double taille,
          Couleur couleur, double largeurMax) {
  Bloc b{{}, face, taille, couleur};
  const LargeurTexte largeur = [&](std::string_view t) { return mesure.largeur(face, taille, t); };
  for (const std::string& texte : textes) {
    for (std::string& ligne : couperLignes(texte, largeurMax, largeur)) b.lignes.push_back(std::move(ligne));
  }
  return b;
}

void poser(const Bloc& b, const Mesure& mesure, double x, double largeur, AlignementH h, double yHaut,
           std::vector<Element>& vers) {
  double yLigne = yHaut;
  for (const std::string& ligne : b.lignes) {
    // Left alignment needs no width, so the measurement is skipped.
    const double l = h == AlignementH::gauche ? 0 : mesure.largeur(b.face, b.taille, ligne);
    const double xLigne = h == AlignementH::gauche   ? x
                          : h == AlignementH::droite ? x + largeur - l
                                                     : x + (largeur - l) / 2;
    if (!ligne.empty())
      vers.push_back(Texte{xLigne, yLigne + b.taille * kBaseLigne, b.taille, b.face, b.couleur, ligne});
    yLigne += b.taille * b.interligne;
  }
}

}  // namespace velorin::documents
