/*
 * Generation creates each missing example under a fixed id and journals every run with its count,
 * even a count of zero. Erasing removes only examples still marked as examples. Neither generating
 * nor erasing leaves tombstones.
 */
#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using ExemplesTest = MagasinTest;

TEST_F(ExemplesTest, QuinzePuisZeroAvecDeuxEntreesDeJournal) {
  EXPECT_EQ(magasin().genererExemples("marc").valeur(), 15);
  EXPECT_EQ(magasin().genererExemples("marc").valeur(), 0);
  // The journal is listed newest first: entry 0 is the second run, which created nothing.
  const auto journal = journalComplet();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].details, "nb=0");
  EXPECT_EQ(journal[1].details, "nb=15");
  EXPECT_EQ(journal[1].action, "GENERATION_EXEMPLES");
  EXPECT_EQ(journal[1].cible, "tous_modules");

  const Json fiche = *magasin().lireFiche("table_2", "ex-module2-3").valeur();
  EXPECT_EQ(fiche["total"], 3 * 2000);  // computed when stored
  EXPECT_EQ(fiche["op_uuid"], "op-ex-module2-3");
  EXPECT_EQ(fiche["version_enregistrement"], 1);
  EXPECT_EQ(fiche["est_exemple"], true);
  EXPECT_EQ(fiche["est_formation"], false);
  // A record written once has the same creation and modification instant.
  EXPECT_EQ(fiche["cree_le"], fiche["modifie_le"]);
  EXPECT_EQ(magasin().lireTombstones().valeur(), Json::array());
}

TEST_F(ExemplesTest, RegenererNeRecreeQueLesSupprimes) {
  ASSERT_EQ(magasin().genererExemples("marc").valeur(), 15);
  ASSERT_TRUE(magasin().supprimerFiches("table_2", {"ex-module2-1"}, "marc").ok());
  // The other fourteen still exist under their ids, so only the deleted one is created again.
  EXPECT_EQ(magasin().genererExemples("marc").valeur(), 1);
  EXPECT_TRUE(magasin().lireFiche("table_2", "ex-module2-1").valeur());
}

TEST_F(ExemplesTest, EffacerGardeLesExemplesModifiesEtLesFichesReelles) {
  ASSERT_EQ(magasin().genererExemples("marc").valeur(), 15);
  ASSERT_TRUE(
      magasin().enregistrerFiche("table_1", {{"id", "ex-module1-2"}, {"est_exemple", false}}, "marc").ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_4", {{"id", "reelle"}}, "marc").ok());
  // 15 − 1 = 14: the example saved with est_exemple false is kept, and the record in table_4 was
  // never an example.
  EXPECT_EQ(magasin().effacerExemples("marc").valeur(), 14);
  EXPECT_TRUE(magasin().lireFiche("table_1", "ex-module1-2").valeur());
  EXPECT_TRUE(magasin().lireFiche("table_4", "reelle").valeur());
  EXPECT_EQ(magasin().lireTombstones().valeur(), Json::array());
  EXPECT_EQ(journalComplet().front().action, "EFFACEMENT_EXEMPLES");
  EXPECT_EQ(journalComplet().front().details, "nb=14");
  // An edited example keeps its id, so a new generation skips it.
  EXPECT_EQ(magasin().genererExemples("marc").valeur(), 14);
}

}  // namespace
}  // namespace velorin::tests
