#include "core/documents/polices.hpp"

namespace velorin::documents {

// Generated at build time from the Debian Roboto files.
std::string_view robotoRegular();
std::string_view robotoMedium();
std::string_view robotoItalic();
std::string_view robotoMediumItalic();

namespace {

std::string_view octetsDe(Face face) {
  switch (face) {
    case Face::normale:
      return robotoRegular();
    case Face::grasse:
      return robotoMedium();
    case Face::italique:
      return robotoItalic();
    case Face::grasseItalique:
      return robotoMediumItalic();
  }
  return robotoRegular();
}

// Ligatures off: each glyph then stands for its own letters, which keeps text extraction and
// search in the PDF exact ("fi" stays two letters). Kerning stays on.
const std::array<hb_feature_t, 2>& traits() {
  static const std::array<hb_feature_t, 2> liste = [] {
    std::array<hb_feature_t, 2> f{};
    hb_feature_from_string("-liga", -1, &f[0]);
    hb_feature_from_string("-clig", -1, &f[1]);
    return f;
  }();
  return liste;
}

}  // namespace

const Polices& Polices::chargees() {
  static const Polices polices;
  return polices;
}

Polices::Polices() {
  for (const Face f : {Face::normale, Face::grasse, Face::italique, Face::grasseItalique}) {
    const std::string_view octets = octetsDe(f);
    hb_blob_t* blob = hb_blob_create(octets.data(), static_cast<unsigned>(octets.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    const int i = static_cast<int>(f);
    faces_[i] = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    fontes_[i] = hb_font_create(faces_[i]);
    hb_font_make_immutable(fontes_[i]);
  }
}

Polices::~Polices() {
  for (int i = 0; i < 4; ++i) {
    hb_font_destroy(fontes_[i]);
    hb_face_destroy(faces_[i]);
  }
}

std::string Polices::nom(Face face) {
  switch (face) {
    case Face::normale:
      return "Roboto-Regular";
    case Face::grasse:
      return "Roboto-Medium";
    case Face::italique:
      return "Roboto-Italic";
    case Face::grasseItalique:
      return "Roboto-MediumItalic";
  }
  return "Roboto-Regular";
}

hb_buffer_t* Polices::tamponFaconne(Face face, std::string_view texte) const {
  hb_buffer_t* tampon = hb_buffer_create();
  hb_buffer_add_utf8(tampon, texte.data(), static_cast<int>(texte.size()), 0, static_cast<int>(texte.size()));
  hb_buffer_guess_segment_properties(tampon);
  hb_shape(fonte(face), tampon, traits().data(), static_cast<unsigned>(traits().size()));
  return tampon;
}

std::vector<Glyphe> Polices::faconner(Face face, std::string_view texte) const {
  hb_buffer_t* tampon = tamponFaconne(face, texte);
  unsigned n = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(tampon, &n);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(tampon, nullptr);
  std::vector<Glyphe> glyphes;
  glyphes.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    // A cluster's text runs to the start of the next cluster; only its first glyph carries it.
    std::string morceau;
    if (i == 0 || infos[i].cluster != infos[i - 1].cluster) {
      std::size_t fin = texte.size();
      for (unsigned j = i + 1; j < n; ++j) {
        if (infos[j].cluster != infos[i].cluster) {
          fin = infos[j].cluster;
          break;
        }
      }
      if (fin > infos[i].cluster)
        morceau = std::string(texte.substr(infos[i].cluster, fin - infos[i].cluster));
    }
    glyphes.push_back(Glyphe{infos[i].codepoint, positions[i].x_advance, std::move(morceau)});
  }
  hb_buffer_destroy(tampon);
  return glyphes;
}

double Polices::largeur(Face face, double taille, std::string_view texte) const {
  hb_buffer_t* tampon = tamponFaconne(face, texte);
  unsigned n = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(tampon, &n);
  std::int64_t total = 0;
  for (unsigned i = 0; i < n; ++i) total += positions[i].x_advance;
  hb_buffer_destroy(tampon);
  return static_cast<double>(total) * taille / unitesParEm(face);
}

std::int32_t Polices::avanceNaturelle(Face face, std::uint32_t glyphe) const {
  return hb_font_get_glyph_h_advance(fonte(face), glyphe);
}

unsigned Polices::unitesParEm(Face face) const { return hb_face_get_upem(this->face(face)); }

}  // namespace velorin::documents
