// Runs the shared CSV vectors of tests/vecteurs: the page writes and reads CSV by the same rules.
#include "core/echanges/csv.hpp"

#include <gtest/gtest.h>

#include "tests/support/vecteurs.hpp"

namespace velorin::echanges {
namespace {

using nlohmann::json;
using tests::vecteurs;

// Looks up the module named by a vector case's "module" id and dereferences the result.
const Module& module(const json& cas) { return *moduleParId(cas.at("module").get<std::string>()); }

TEST(VecteursCsv, UneValeurDevientUneCellule) {
  const json v = vecteurs("csv.json");
  for (const json& cas : v.at("cellules")) {
    SCOPED_TRACE(cas.at("cas").get<std::string>());
    // citerValeur takes a JSON value and must give exactly the vector's cell text.
    EXPECT_EQ(citerValeur(cas.at("valeur")), cas.at("cellule").get<std::string>());
  }
}

TEST(VecteursCsv, NombresLus) {
  const json v = vecteurs("csv.json");
  for (const json& cas : v.at("nombres")) {
    SCOPED_TRACE(cas.at("cellule").get<std::string>());
    // lireNombreCsv must read each vector cell to exactly the expected double.
    EXPECT_EQ(lireNombreCsv(cas.at("cellule").get<std::string>()), cas.at("nombre").get<double>());
  }
}

TEST(VecteursCsv, FichiersLus) {
  const json v = vecteurs("csv.json");
  for (const json& cas : v.at("imports")) {
    SCOPED_TRACE(cas.at("cas").get<std::string>());
    const auto lu = lireCsv(module(cas), cas.at("texte").get<std::string>());
    // A case with a message must fail with exactly that text; every other case must succeed.
    if (cas.contains("message")) {
      ASSERT_FALSE(lu.ok());
      EXPECT_EQ(lu.message(), cas.at("message").get<std::string>());
      continue;
    }
    ASSERT_TRUE(lu.ok()) << lu.message();
    json attendu = json::array();
    for (json ligne : cas.at("lignes")) {
      // Every imported row carries est_exemple false, so it is added to the vector's expected rows
      // before comparing.
      ligne["est_exemple"] = false;
      attendu.push_back(ligne);
    }
    EXPECT_EQ(json(lu.valeur()), attendu);
  }
}

TEST(VecteursCsv, UnExportReluRendChaqueTexte) {
  const json v = vecteurs("csv.json");
  const Module& chantiers = *moduleParId("module1");
  std::vector<json> fiches;
  // Each vector text becomes the nom_client of a record with id x. Exporting and then reading back
  // must return it unchanged, whatever quoting it needed.
  for (const json& texte : v.at("aller_retour")) fiches.push_back({{"id", "x"}, {"nom_client", texte}});
  const auto lu = lireCsv(chantiers, texteCsv(chantiers, fiches));
  ASSERT_TRUE(lu.ok()) << lu.message();
  ASSERT_EQ(lu.valeur().size(), fiches.size());
  for (std::size_t i = 0; i < fiches.size(); ++i)
    EXPECT_EQ(lu.valeur()[i].at("nom_client"), fiches[i]["nom_client"]);
}

// What the page's export writes for the same records, byte for byte (frontend csv.test.ts).
TEST(Csv, ExportBomLibellesPointVirguleCrlfSansFinDeLigne) {
  const Module& stock = *moduleParId("module3");
  const std::vector<json> fiches = {{{"id", "x"},
                                     {"designation", "Câble; 3G2,5"},
                                     {"stock_actuel", 4},
                                     {"prix_unitaire", 1250.5},
                                     {"cree_le", "2026"}},
                                    {{"id", "y"}, {"prix_unitaire", 2000.0}, {"statut", nullptr}}};
  // The expected bytes are a BOM, the module's column labels in order, semicolons between cells,
  // and CRLF between records with none after the last. The cell holding a semicolon is quoted and
  // 2000.0 is written as 2000. Null and absent members give empty cells, and id and cree_le are
  // not written.
  EXPECT_EQ(texteCsv(stock, fiches),
            "\xEF\xBB\xBF"
            "Code matériel;Câble / Disjoncteur / Prise;Famille;Quantité / Rouleaux;Seuil alerte;Prix achat "
            "unitaire;Valeur stock;Disponibilité;Marque certifiée & comptoir\r\n"
            ";\"Câble; 3G2,5\";;4;;1250.5;;;\r\n;;;;;2000;;;");
}

TEST(Csv, UnFichierQuiNEstPasUtf8EstRefuse) {
  // Each text ends in a byte sequence that is not valid UTF-8, and all four must be refused with
  // the same message.
  for (const std::string& texte :
       {std::string("numero_piece\nCAI-\xE9"), std::string("numero_piece\nCAI-\xC0\x80"),
        std::string("numero_piece\nCAI-\xED\xA0\x80"), std::string("numero_piece\nCAI-\xE2\x82")}) {
    const auto lu = lireCsv(*moduleParId("module5"), texte);
    ASSERT_FALSE(lu.ok());
    EXPECT_EQ(lu.message(), kMessageCsvIllisible);
  }
}

}  // namespace
}  // namespace velorin::echanges
