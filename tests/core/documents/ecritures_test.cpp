#include <gtest/gtest.h>

#include "core/documents/ordre_bidi.hpp"
#include "core/documents/polices.hpp"

namespace velorin::documents {
namespace {

TEST(OrdreBidi, RangeesDesPassagesDeGaucheADroite) {
  struct Cas {
    std::vector<std::uint8_t> niveaux;
    std::vector<std::size_t> ordre;
  };
  const Cas cas[] = {
      {{}, {}},
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 1}, {1, 0}},
      {{0, 1, 0}, {0, 1, 2}},
      {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},  // digits inside an Arabic phrase inside French
      {{2, 2, 1}, {2, 0, 1}},
  };
  for (const Cas& c : cas) EXPECT_EQ(ordreVisuel(c.niveaux), c.ordre);
  EXPECT_EQ(niveauxBidi(U"Électricité"), std::vector<std::uint8_t>(11, 0));
  // The document reads left to right: the space between the Arabic word and the Latin one too.
  EXPECT_EQ(niveauxBidi(U"محمد Élec"), (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

std::string textes(const Segment& s) {
  std::string t;
  for (const Glyphe& g : s.glyphes) t += g.texte;
  return t;
}

// What the glyphs stand for, left to right on the page.
std::string visuel(const TexteFaconne& t) {
  std::string v;
  for (const Segment& s : t.segments) v += textes(s);
  return v;
}

// An Arabic name before a Latin word: the Arabic letters drawn right to left in their joined
// forms by the Arabic face, the Latin word left to right by Roboto after them, even when the
// line starts with the right-to-left letter.
TEST(Ecritures, NomArabeLieEtPartieLatineDansLOrdre) {
  const Polices& polices = Polices::chargees();
  for (const Face face : {Face::normale, Face::grasse}) {
    const TexteFaconne t = polices.faconner(face, "محمد Électricité");
    EXPECT_TRUE(t.manquants.empty());
    EXPECT_EQ(visuel(t), "دمحم Électricité");
    const Segment& arabe = t.segments.front();
    EXPECT_EQ(arabe.police, face == Face::grasse ? Police::arabeGras : Police::arabe);
    ASSERT_EQ(textes(arabe).substr(0, 8), "دمحم");
    for (std::size_t g = 0; g < 4; ++g) {
      const TexteFaconne seule = polices.faconner(face, arabe.glyphes[g].texte);
      ASSERT_EQ(seule.segments.size(), 1u);
      EXPECT_NE(seule.segments[0].glyphes[0].id, arabe.glyphes[g].id)
          << arabe.glyphes[g].texte << " : forme isolée";
    }
    EXPECT_EQ(t.segments.back().police, static_cast<Police>(face));
    EXPECT_EQ(textes(t.segments.back()), "Électricité");
  }
  EXPECT_EQ(visuel(polices.faconner(Face::normale, "م Abc")), "م Abc");
  // Digits after Arabic letters belong to the Arabic phrase, as the algorithm reads them.
  EXPECT_EQ(visuel(polices.faconner(Face::normale, "Réf. علي حسن 12")), "Réf. 12 نسح يلع");
}

// A character no font holds prints as the replacement mark yet stands for itself, so two
// different missing characters never extract as the same one; each is reported once.
TEST(Ecritures, CaracteresSansGlypheRemplacesEtSignales) {
  const Polices& polices = Polices::chargees();
  for (const Face face : {Face::normale, Face::grasse, Face::italique, Face::grasseItalique}) {
    const TexteFaconne t = polices.faconner(face, "中文 😀 中");
    EXPECT_EQ(t.manquants, U"中文😀");
    std::vector<std::string> remplaces;
    std::uint32_t marque = 0;
    for (const Segment& s : t.segments) {
      for (const Glyphe& g : s.glyphes) {
        if (g.texte == " ") continue;
        remplaces.push_back(g.texte);
        EXPECT_NE(g.id, 0u) << "glyphe .notdef";
        if (marque == 0) marque = g.id;
        EXPECT_EQ(g.id, marque);
        EXPECT_GT(g.avance, 0);
      }
    }
    EXPECT_EQ(remplaces, (std::vector<std::string>{"中", "文", "😀", "中"}));
  }
  // Joiners and variation selectors draw nothing and are missing from no font.
  EXPECT_TRUE(polices.faconner(Face::normale, "A\u200D\uFE0FB\u200F").manquants.empty());
}

}  // namespace
}  // namespace velorin::documents
