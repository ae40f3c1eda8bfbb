#include "core/common/chemin_utf8.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/dossier_temporaire.hpp"

namespace velorin {
namespace {

// Names outside any single code page: each must reach the file system as the same letters and
// come back unchanged when the folder is listed.
TEST(CheminUtf8, UnNomHorsPageDeCodeAllerRetourParLeSystemeDeFichiers) {
  tests::DossierTemporaire dossier;
  for (const std::string nom : {"Hélène", "Œuvre été.pdf", "Ωmega", "Facture n°12 — réglée.csv"}) {
    const std::filesystem::path chemin = dossier.chemin() / cheminUtf8(nom);
    std::ofstream(chemin) << nom;
    ASSERT_TRUE(std::filesystem::exists(chemin)) << nom;
    bool trouve = false;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin()))
      trouve = trouve || texteUtf8(entree.path().filename()) == nom;
    EXPECT_TRUE(trouve) << nom;
    EXPECT_EQ(texteUtf8(chemin.filename()), nom);
  }
}

}  // namespace
}  // namespace velorin
