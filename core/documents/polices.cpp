#include "core/documents/polices.hpp"

#include <algorithm>

#include "core/documents/ordre_bidi.hpp"
#include "core/documents/utf8.hpp"

namespace velorin::documents {

// Generated at build time from the Debian font files.
std::string_view robotoRegular();
std::string_view robotoMedium();
std::string_view robotoItalic();
std::string_view robotoMediumItalic();
std::string_view notoSansArabicRegular();
std::string_view notoSansArabicBold();

namespace {

std::string_view octetsDe(Police police) {
  switch (police) {
    case Police::robotoRegular:
      return robotoRegular();
    case Police::robotoMedium:
      return robotoMedium();
    case Police::robotoItalic:
      return robotoItalic();
    case Police::robotoMediumItalic:
      return robotoMediumItalic();
    case Police::arabe:
      return notoSansArabicRegular();
    case Police::arabeGras:
      return notoSansArabicBold();
  }
  return robotoRegular();
}

// Ligatures off: each Latin glyph then stands for its own letter, which keeps search in the PDF
// exact ("fi" stays two letters). The ligatures Arabic requires are not switched off by these.
// Kerning stays on.
const std::array<hb_feature_t, 2>& traits() {
  static const std::array<hb_feature_t, 2> liste = [] {
    std::array<hb_feature_t, 2> f{};
    hb_feature_from_string("-liga", -1, &f[0]);
    hb_feature_from_string("-clig", -1, &f[1]);
    return f;
  }();
  return liste;
}

// Characters that draw nothing (joiners, direction marks, variation selectors): the shaper
// hides them, so none counts as missing.
bool invisible(char32_t c) {
  return c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

// Spaces, punctuation, digits and combining marks belong to no script: they stay in the font of
// the text around them, so an Arabic name keeps one run and its shaping.
bool sansEcriture(char32_t c) {
  const hb_script_t ecriture = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  return ecriture == HB_SCRIPT_COMMON || ecriture == HB_SCRIPT_INHERITED;
}

// A stretch of the line in one font and at one bidirectional level, as code point indices.
struct Passage {
  std::size_t debut, fin;
  Police police;
  std::uint8_t niveau;
};

}  // namespace

const Polices& Polices::chargees() {
  static const Polices polices;
  return polices;
}

Polices::Polices() {
  for (const Police p : kPolices) {
    const std::string_view octets = octetsDe(p);
    hb_blob_t* blob = hb_blob_create(octets.data(), static_cast<unsigned>(octets.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    const auto i = static_cast<std::size_t>(p);
    faces_[i] = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    fontes_[i] = hb_font_create(faces_[i]);
    hb_font_make_immutable(fontes_[i]);
  }
}

Polices::~Polices() {
  for (std::size_t i = 0; i < kNombrePolices; ++i) {
    hb_font_destroy(fontes_[i]);
    hb_face_destroy(faces_[i]);
  }
}

std::string Polices::nom(Police police) {
  switch (police) {
    case Police::robotoRegular:
      return "Roboto-Regular";
    case Police::robotoMedium:
      return "Roboto-Medium";
    case Police::robotoItalic:
      return "Roboto-Italic";
    case Police::robotoMediumItalic:
      return "Roboto-MediumItalic";
    case Police::arabe:
      return "NotoSansArabic-Regular";
    case Police::arabeGras:
      return "NotoSansArabic-Bold";
  }
  return "Roboto-Regular";
}

bool Polices::italique(Police police) {
  return police == Police::robotoItalic || police == Police::robotoMediumItalic;
}

bool Polices::couvre(Police police, char32_t c) const {
  hb_codepoint_t glyphe = 0;
  return hb_font_get_nominal_glyph(fonte(police), c, &glyphe) && glyphe != 0;
}

TexteFaconne Polices::faconner(Face face, std::string_view texte) const {
  return faconnage(face, texte, true);
}

TexteFaconne Polices::faconnage(Face face, std::string_view texte, bool avecTextes) const {
  std::vector<std::size_t> debuts;
  const std::u32string points = pointsDeCode(texte, &debuts);
  const std::size_t n = points.size();
  const auto latine = static_cast<Police>(face);
  const Police arabe =
      face == Face::grasse || face == Face::grasseItalique ? Police::arabeGras : Police::arabe;

  TexteFaconne resultat;
  // What the shaper reads: a character no font holds becomes the replacement mark, while the
  // text the glyph stands for stays the character itself, so it still extracts.
  std::u32string aFaconner = points;
  std::vector<Police> polices(n, latine);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = points[i];
    if (i > 0 && (invisible(c) || sansEcriture(c)) && couvre(polices[i - 1], c)) {
      polices[i] = polices[i - 1];
    } else if (couvre(latine, c)) {
      polices[i] = latine;
    } else if (couvre(arabe, c)) {
      polices[i] = arabe;
    } else if (invisible(c)) {
      polices[i] = i > 0 ? polices[i - 1] : latine;
    } else {
      aFaconner[i] = kMarqueRemplacement;
      if (resultat.manquants.find(c) == std::u32string::npos) resultat.manquants.push_back(c);
    }
  }

  const std::vector<std::uint8_t> niveaux = niveauxBidi(points);
  std::vector<Passage> passages;
  for (std::size_t i = 0; i < n; ++i) {
    if (passages.empty() || passages.back().police != polices[i] || passages.back().niveau != niveaux[i]) {
      passages.push_back(Passage{i, i + 1, polices[i], niveaux[i]});
    } else {
      passages.back().fin = i + 1;
    }
  }
  std::vector<std::uint8_t> niveauxPassages;
  for (const Passage& p : passages) niveauxPassages.push_back(p.niveau);

  hb_buffer_t* tampon = hb_buffer_create();
  for (const std::size_t k : ordreVisuel(niveauxPassages)) {
    const Passage& p = passages[k];
    hb_buffer_clear_contents(tampon);
    // The whole line is the context, so letters join across the run's edges as they would.
    hb_buffer_add_utf32(tampon, reinterpret_cast<const std::uint32_t*>(aFaconner.data()), static_cast<int>(n),
                        static_cast<unsigned>(p.debut), static_cast<int>(p.fin - p.debut));
    hb_buffer_set_direction(tampon, p.niveau % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(tampon);
    hb_shape(fonte(p.police), tampon, traits().data(), static_cast<unsigned>(traits().size()));
    unsigned nombre = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(tampon, &nombre);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(tampon, nullptr);
    // A cluster's text runs from its first character to the next cluster's; only the first of
    // its glyphs met carries it.
    std::vector<std::size_t> grappes;
    if (avecTextes) {
      for (unsigned g = 0; g < nombre; ++g) grappes.push_back(infos[g].cluster);
      std::sort(grappes.begin(), grappes.end());
      grappes.erase(std::unique(grappes.begin(), grappes.end()), grappes.end());
    }
    std::vector<bool> portee(grappes.size(), false);
    Segment segment{p.police, {}};
    segment.glyphes.reserve(nombre);
    for (unsigned g = 0; g < nombre; ++g) {
      std::string morceau;
      const auto rang = static_cast<std::size_t>(
          std::lower_bound(grappes.begin(), grappes.end(), infos[g].cluster) - grappes.begin());
      if (avecTextes && !portee[rang]) {
        portee[rang] = true;
        const std::size_t fin = rang + 1 < grappes.size() ? grappes[rang + 1] : p.fin;
        morceau = std::string(texte.substr(debuts[infos[g].cluster], debuts[fin] - debuts[infos[g].cluster]));
      }
      segment.glyphes.push_back(Glyphe{infos[g].codepoint, positions[g].x_advance, positions[g].x_offset,
                                       positions[g].y_offset, std::move(morceau)});
    }
    resultat.segments.push_back(std::move(segment));
  }
  hb_buffer_destroy(tampon);
  return resultat;
}

double Polices::largeur(Face face, double taille, std::string_view texte) const {
  double total = 0;
  for (const Segment& s : faconnage(face, texte, false).segments) {
    std::int64_t unites = 0;
    for (const Glyphe& g : s.glyphes) unites += g.avance;
    total += static_cast<double>(unites) * taille / unitesParEm(s.police);
  }
  return total;
}

std::int32_t Polices::avanceNaturelle(Police police, std::uint32_t glyphe) const {
  return hb_font_get_glyph_h_advance(fonte(police), glyphe);
}

unsigned Polices::unitesParEm(Police police) const { return hb_face_get_upem(face(police)); }

}  // namespace velorin::documents
