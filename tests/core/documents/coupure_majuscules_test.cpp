/*
 * Checks couperLignes, which breaks text into lines no wider than a given width using a measuring
 * function it receives. Also checks enMajuscules, which upper‑cases French and extended Latin
 * letters and leaves ß, digits and symbols as they are.
 */
#include <gtest/gtest.h>

#include "core/documents/coupure_lignes.hpp"
#include "core/documents/majuscules.hpp"

namespace velorin::documents {
namespace {

// One point per character, so the expected cuts can be read off the strings.
double unPointParCaractere(std::string_view texte) {
  double n = 0;
  // Counts every byte that is not a UTF‑8 continuation byte (10xxxxxx), so "é" counts as 1.
  for (unsigned char octet : texte) n += (octet & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

TEST(CoupureLignes, CoupeAuxEspacesApresLesTiretsEtDansLesMotsTropLongs) {
  struct Cas {
    const char* texte;
    double largeur;
    std::vector<std::string> lignes;
  };
  // A hyphen stays at the end of the line it closes. A word wider than the line is cut by
  // characters, and a single character wider than the line still prints. CR LF and LF each end one
  // line, runs of spaces collapse and trailing spaces vanish.
  const Cas cas[] = {
      {"Installation complète", 21, {"Installation complète"}},
      {"Installation complète", 20, {"Installation", "complète"}},
      {"Société Béton-Congo armé", 12, {"Société", "Béton-Congo", "armé"}},
      {"Béton-Congo armé", 7, {"Béton-", "Congo", "armé"}},
      {"Saint-Pierre-et-Miquelon", 13, {"Saint-Pierre-", "et-Miquelon"}},
      {"lot - phase", 5, {"lot -", "phase"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"éèêëàâ", 3, {"éèê", "ëàâ"}},
      {"x", 0.5, {"x"}},
      {"aa  bb   ", 3, {"aa", "bb"}},
      {"Ligne 1\r\n\nLigne 3", 40, {"Ligne 1", "", "Ligne 3"}},
      {"", 10, {""}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(couperLignes(c.texte, c.largeur, unPointParCaractere), c.lignes) << c.texte;
}

TEST(Majuscules, LettresFrancaisesEtLatinesEtendues) {
  const std::pair<const char*, const char*> cas[] = {
      {"État — devis chantiers, factures", "ÉTAT — DEVIS CHANTIERS, FACTURES"},
      {"œuvre à l'île, façade où ça gèle", "ŒUVRE À L'ÎLE, FAÇADE OÙ ÇA GÈLE"},
      {"ÿ ł ž ß 2×3 ÷", "Ÿ Ł Ž ß 2×3 ÷"},
      {"déjà MAJUSCULES 123", "DÉJÀ MAJUSCULES 123"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(enMajuscules(texte), attendu);
}

}  // namespace
}  // namespace velorin::documents
