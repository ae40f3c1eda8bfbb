/*
 * Opens a store with the application's own catalogue (no test catalogue is passed) in a temporary
 * folder, then checks the file it creates and the fifteen examples it generates, three per module
 * table, with their computed fields. The second test sends computed fields and a wrongly typed
 * value itself. It shows that the catalogue's values replace the sent ones, that a partial update
 * recomputes from the stored fields, and that a refused value leaves the record and the journal
 * unchanged.
 */
#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

// The application's own catalogue: its five tables exist and its examples are stored computed.
TEST(MagasinDuCatalogue, TablesEtExemplesDesCinqModules) {
  DossierTemporaire dossier;
  auto magasin = std::move(Magasin::ouvrir(dossier.chemin(), std::make_shared<HorlogeReglable>())).valeur();
  EXPECT_EQ(std::string(Magasin::nomFichier()), "tavrix_com_tavrix_velorin");
  EXPECT_TRUE(std::filesystem::exists(dossier.chemin() / "tavrix_com_tavrix_velorin"));
  // Fifteen is five tables times three examples, which the following checks confirm table by
  // table.
  ASSERT_EQ(magasin->genererExemples("marc").valeur(), 15);
  const Json chantiers = Json::parse(magasin->lireTableJson("chantiers_devis").valeur());
  ASSERT_EQ(chantiers.size(), 3u);
  EXPECT_EQ(chantiers[0]["id"], "ex-module1-1");
  // dump() compares the exact JSON text, so amounts must be stored as integers.
  EXPECT_EQ(chantiers[0]["montant_total"].dump(), "480000");
  EXPECT_EQ(chantiers[0]["reste_a_payer"].dump(), "200000");
  EXPECT_EQ(chantiers[2]["reste_a_payer"].dump(), "0");
  for (const char* table : {"baremes_elec", "stocks_electrique", "clients_chantiers", "caisse_elec"})
    EXPECT_EQ(Json::parse(magasin->lireTableJson(table).valeur()).size(), 3u) << table;
  const auto comptes = magasin->compterFiches().valeur();
  EXPECT_EQ(comptes.at("module5"), 3);
}

// Whoever sends a record, its computed fields are the catalogue's and its values fit their fields.
TEST(MagasinDuCatalogue, CalculesReevaluesEtTypesVerifiesAChaqueEnregistrement) {
  DossierTemporaire dossier;
  auto magasin = std::move(Magasin::ouvrir(dossier.chemin(), std::make_shared<HorlogeReglable>())).valeur();
  const auto fiche = magasin->enregistrerFiche(
      "chantiers_devis",
      {{"id", "c1"}, {"quantite", 2}, {"prix_unitaire", 1000}, {"montant_total", 1}, {"reste_a_payer", "x"}},
      "marc");
  ASSERT_TRUE(fiche.ok()) << fiche.message();
  // 2 × 1000 = 2000 replaces the caller's 1, and with nothing paid yet reste_a_payer equals the
  // total instead of the sent "x".
  EXPECT_EQ(fiche.valeur()["montant_total"], 2000);
  EXPECT_EQ(fiche.valeur()["reste_a_payer"], 2000);
  // Only montant_verse is sent; quantity and price stay as stored, so 2000 − 500 = 1500.
  EXPECT_EQ(magasin->enregistrerFiche("chantiers_devis", {{"id", "c1"}, {"montant_verse", 500}}, "marc")
                .valeur()["reste_a_payer"],
            1500);

  const auto refus =
      magasin->enregistrerFiche("chantiers_devis", {{"id", "c1"}, {"quantite", {{"x", 1}}}}, "marc");
  EXPECT_EQ(refus.message(), "Valeur refusée pour le champ « Nb tranches / lots » : un nombre est attendu.");
  EXPECT_EQ((*magasin->lireFiche("chantiers_devis", "c1").valeur())["quantite"], 2);
  // One creation and one update; the refused write adds no entry.
  EXPECT_EQ(magasin->verifierJournal().valeur().total, 2);
}

}  // namespace
}  // namespace velorin::tests
