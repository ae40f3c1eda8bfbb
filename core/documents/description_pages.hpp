#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velorin::documents {

// The four Roboto faces a document uses; bold is Medium.
enum class Face { normale, grasse, italique, grasseItalique };

struct Couleur {
  std::uint8_t r, g, b;
  bool operator==(const Couleur&) const = default;
};

// The images a document may carry, taken from the organisation settings.
enum class RoleImage { logo, signature, cachet };

// Coordinates in PDF points from the top left corner of the page, y growing downwards: the
// writer turns them over.
struct Rectangle {
  double x, y, largeur, hauteur;
  Couleur couleur;
};

struct Trait {
  double x1, y1, x2, y2, epaisseur;
  Couleur couleur;
};

// One line of text, already placed: x is where its first glyph starts.
struct Texte {
  double x, yBase, taille;
  Face face;
  Couleur couleur;
  std::string texte;
};

struct ImagePlacee {
  RoleImage role;
  double x, y, largeur, hauteur;
};

// In drawing order: what comes later is painted over what came before.
using Element = std::variant<Rectangle, Trait, Texte, ImagePlacee>;

struct Page {
  std::vector<Element> elements;
};

struct DescriptionPages {
  double largeur = 0;
  double hauteur = 0;
  std::string titre;
  std::vector<Page> pages;
};

}  // namespace velorin::documents
