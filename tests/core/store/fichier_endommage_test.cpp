#include <fstream>
#include <functional>
#include <iterator>

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

std::string lireOctets(const std::string& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(entree), {}};
}

void ecrireOctets(const std::string& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

class FichierEndommage : public MagasinTest {};

// Whatever is wrong with the file, the opening stops with a sentence naming it and leaves
// every byte where it was, so the data can still be recovered from it.
TEST_F(FichierEndommage, LOuvertureSArreteSansToucherAuFichier) {
  const std::string texteLong(3000, 'x');
  for (int n = 0; n < 40; ++n)
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"code", texteLong + std::to_string(n)}}, "u").ok());
  magasin_.reset();
  const std::string sain = lireOctets(fichier());
  ASSERT_GT(sain.size(), 20u * 4096);  // records over many pages

  struct Cas {
    const char* nom;
    std::function<std::string(std::string)> abimer;
  };
  const std::vector<Cas> cas = {
      {"texte au lieu d'une base", [](std::string) { return std::string(5000, 'T'); }},
      {"en-tête effacé",
       [](std::string octets) {
         octets.replace(0, 16, std::string(16, '\0'));
         return octets;
       }},
      {"une page de données mise à zéro au milieu",
       [](std::string octets) {
         // The page holding the 21st record, wherever the schema's own pages put it.
         const std::size_t page = octets.find("x20\"") / 4096;
         octets.replace(page * 4096, 4096, std::string(4096, '\0'));
         return octets;
       }},
      {"fichier tronqué",
       [](std::string octets) {
         octets.resize(octets.size() / 2);
         return octets;
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string abime = c.abimer(sain);
    ecrireOctets(fichier(), abime);
    const auto ouvert = Magasin::ouvrir(dossier_.chemin(), horloge_, catalogueDeTest());
    ASSERT_FALSE(ouvert.ok());
    EXPECT_EQ(ouvert.message(),
              "Le fichier de données " + fichier() +
                  " est endommagé ou n'est pas une base de données TAVRIX ; il a été laissé tel quel.");
    EXPECT_TRUE(lireOctets(fichier()) == abime);
  }

  // The same bytes put back open as before.
  ecrireOctets(fichier(), sain);
  rouvrir();
  EXPECT_EQ(Json::parse(magasin().lireTableJson("table_1").valeur()).size(), 40u);
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

}  // namespace
}  // namespace velorin::tests
