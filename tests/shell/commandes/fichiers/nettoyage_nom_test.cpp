/*
 * Checks nettoyerNom, which turns a user-given name into a single plain file name, or returns the
 * default passed as its second argument when nothing usable is left.
 */
#include "shell/commandes/fichiers/nettoyage_nom.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace velorin::shell {
namespace {

struct CasNom {
  const char* entree;
  const char* attendu;
  // Prints the input in quotes so that empty and blank cases stay visible in failure output.
  friend void PrintTo(const CasNom& cas, std::ostream* sortie) { *sortie << '"' << cas.entree << '"'; }
};

class NettoyageNom : public testing::TestWithParam<CasNom> {};

TEST_P(NettoyageNom, DonneUnNomSurOuLeDefaut) {
  EXPECT_EQ(nettoyerNom(GetParam().entree, "document-tavrix.pdf"), GetParam().attendu);
}

// Slashes, control and punctuation characters and any non-ASCII letter become "_". A name holding
// ".." anywhere gives the default. Outer dots are stripped while spaces stay, so ". a" gives " a".
// A result left blank or empty falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Cas, NettoyageNom,
    testing::Values(CasNom{"devis 2024-01_A.pdf", "devis 2024-01_A.pdf"},
                    // Climbing out of the folder still leaves ".." once slashes are replaced.
                    CasNom{"../../x", "document-tavrix.pdf"}, CasNom{"..\\..\\x", "document-tavrix.pdf"},
                    CasNom{"a..b", "document-tavrix.pdf"}, CasNom{"/etc/passwd", "_etc_passwd"},
                    // One "_" per accented letter, whatever its byte length.
                    CasNom{"Facture été.pdf", "Facture _t_.pdf"}, CasNom{"Reçu n°3", "Re_u n_3"},
                    CasNom{"€", "_"}, CasNom{"日本", "__"}, CasNom{".rapport.", "rapport"},
                    CasNom{"   ", "document-tavrix.pdf"}, CasNom{"", "document-tavrix.pdf"},
                    CasNom{"...", "document-tavrix.pdf"}, CasNom{"  . a . ", " a "}, CasNom{". a", " a"},
                    CasNom{"a\tb", "a_b"}, CasNom{"nom:*?\"<>|", "nom_______"}));

// The default is returned verbatim when the input is empty, whatever that default is.
TEST(NettoyageNomDossier, DossierVidePrendLeDefautTavrix) { EXPECT_EQ(nettoyerNom("", "TAVRIX"), "TAVRIX"); }

}  // namespace
}  // namespace velorin::shell
