#pragma once

#include <hb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/mise_en_page.hpp"

namespace velorin::documents {

// The fonts compiled into the program: the four Roboto faces, then Noto Sans Arabic, regular
// and bold, for the letters Roboto lacks.
enum class Police { robotoRegular, robotoMedium, robotoItalic, robotoMediumItalic, arabe, arabeGras };
inline constexpr std::size_t kNombrePolices = 6;
inline constexpr std::array kPolices{Police::robotoRegular,      Police::robotoMedium, Police::robotoItalic,
                                     Police::robotoMediumItalic, Police::arabe,        Police::arabeGras};

// What a character no font holds prints as.
inline constexpr char32_t kMarqueRemplacement = U'\uFFFD';

// One glyph of shaped text: its id in its font, its advance with kerning applied and its
// offset from where the advances put it, in font units, and the text it stands for (empty for a
// glyph that only completes the previous one of its cluster).
struct Glyphe {
  std::uint32_t id;
  std::int32_t avance;
  std::int32_t decalageX = 0, decalageY = 0;
  std::string texte;
};

// Glyphs of one font, left to right on the page.
struct Segment {
  Police police;
  std::vector<Glyphe> glyphes;
};

// One line of text as it is drawn: its runs of one font and one direction, left to right, and
// the characters no font could draw (each printed as the replacement mark), in order of first
// appearance.
struct TexteFaconne {
  std::vector<Segment> segments;
  std::u32string manquants;
};

// The compiled-in fonts, shaped with HarfBuzz, the line ordered by the bidirectional algorithm.
// Loaded once, on the first document, and kept: shaping with them from several threads at once
// is safe.
class Polices final : public Mesure {
 public:
  static const Polices& chargees();
  ~Polices() override;
  Polices(const Polices&) = delete;
  Polices& operator=(const Polices&) = delete;

  double largeur(Face face, double taille, std::string_view texte) const override;
  TexteFaconne faconner(Face face, std::string_view texte) const;
  // Advance of a glyph without kerning: the width a PDF viewer takes from the font.
  std::int32_t avanceNaturelle(Police police, std::uint32_t glyphe) const;
  unsigned unitesParEm(Police police) const;
  hb_face_t* face(Police police) const { return faces_[static_cast<std::size_t>(police)]; }
  hb_font_t* fonte(Police police) const { return fontes_[static_cast<std::size_t>(police)]; }
  // "Roboto-Regular", "Roboto-Medium", …, "NotoSansArabic-Bold"
  static std::string nom(Police police);
  static bool italique(Police police);

 private:
  Polices();
  bool couvre(Police police, char32_t c) const;
  // Measuring needs the glyphs alone: the texts they stand for are left empty then.
  TexteFaconne faconnage(Face face, std::string_view texte, bool avecTextes) const;
  std::array<hb_face_t*, kNombrePolices> faces_{};
  std::array<hb_font_t*, kNombrePolices> fontes_{};
};

}  // namespace velorin::documents
