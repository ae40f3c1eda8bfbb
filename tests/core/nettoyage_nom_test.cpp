#include "core/common/nettoyage_nom.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace velorin {
namespace {

struct CasNom {
  const char* entree;
  const char* attendu;
  friend void PrintTo(const CasNom& cas, std::ostream* sortie) { *sortie << '"' << cas.entree << '"'; }
};

class NettoyageNom : public testing::TestWithParam<CasNom> {};

TEST_P(NettoyageNom, DonneUnNomSurOuLeDefaut) {
  EXPECT_EQ(nettoyerNom(GetParam().entree, "document-tavrix.pdf"), GetParam().attendu);
}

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
                    CasNom{"...", "document-tavrix.pdf"},
                    // Spaces and dots at the ends go however they alternate: Windows would drop them.
                    CasNom{"  . a . ", "a"}, CasNom{". a", "a"}, CasNom{"devis. ", "devis"},
                    CasNom{"devis .pdf. .", "devis .pdf"}, CasNom{"a\tb", "a_b"},
                    CasNom{"nom:*?\"<>|", "nom_______"},
                    // Windows device names, in any case, with or without an extension.
                    CasNom{"CON", "_CON"}, CasNom{"NUL.pdf", "_NUL.pdf"}, CasNom{"com1", "_com1"},
                    CasNom{"LPT1.pdf", "_LPT1.pdf"}, CasNom{"Aux", "_Aux"}, CasNom{"prn.txt", "_prn.txt"},
                    CasNom{"nul.tar.gz", "_nul.tar.gz"}, CasNom{"CON .csv", "_CON .csv"},
                    CasNom{"COM9.json", "_COM9.json"}, CasNom{"nul.", "_nul"},
                    // Names that only look like one stay as they are.
                    CasNom{"CONTRAT.pdf", "CONTRAT.pdf"}, CasNom{"COM10.pdf", "COM10.pdf"},
                    CasNom{"LPT.pdf", "LPT.pdf"}, CasNom{"a.NUL", "a.NUL"}, CasNom{"_NUL", "_NUL"}));

TEST(NettoyageNomDossier, DossierVidePrendLeDefautTavrix) { EXPECT_EQ(nettoyerNom("", "TAVRIX"), "TAVRIX"); }

TEST(NomDocumentPdf, ExtensionAjouteeAuBesoinPuisNomNettoye) {
  const struct {
    const char* entree;
    const char* attendu;
  } cas[] = {{"etat-caisse", "etat-caisse.pdf"},
             {"Devis.PDF", "Devis.PDF"},
             {"été 2026", "_t_ 2026.pdf"},
             {"", "document-tavrix.pdf"},
             {"../x.pdf", "_x.pdf"}};
  for (const auto& c : cas) EXPECT_EQ(nomDocumentPdf(c.entree), c.attendu) << c.entree;
}

}  // namespace
}  // namespace velorin
