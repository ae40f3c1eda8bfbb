#pragma once

#include <hb.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/mise_en_page.hpp"

namespace velorin::documents {

// One glyph of shaped text: its id in the full font, its advance with kerning applied, in font
// units, and the text it stands for (empty for a glyph that only completes the previous one).
struct Glyphe {
  std::uint32_t id;
  std::int32_t avance;
  std::string texte;
};

// The four Roboto faces compiled into the program, shaped with HarfBuzz. Loaded once, on the
// first document, and kept: shaping with them from several threads at once is safe.
class Polices final : public Mesure {
 public:
  static const Polices& chargees();
  ~Polices() override;
  Polices(const Polices&) = delete;
  Polices& operator=(const Polices&) = delete;

  double largeur(Face face, double taille, std::string_view texte) const override;
  std::vector<Glyphe> faconner(Face face, std::string_view texte) const;
  // Advance of a glyph without kerning: the width a PDF viewer takes from the font.
  std::int32_t avanceNaturelle(Face face, std::uint32_t glyphe) const;
  unsigned unitesParEm(Face face) const;
  hb_face_t* face(Face face) const { return faces_[static_cast<int>(face)]; }
  hb_font_t* fonte(Face face) const { return fontes_[static_cast<int>(face)]; }
  // "Roboto-Regular", "Roboto-Medium", …
  static std::string nom(Face face);

 private:
  Polices();
  // Shaped text, to be destroyed by the caller.
  hb_buffer_t* tamponFaconne(Face face, std::string_view texte) const;
  std::array<hb_face_t*, 4> faces_{};
  std::array<hb_font_t*, 4> fontes_{};
};

}  // namespace velorin::documents
