/*
 * Tests tombstones, the records of deletions holding table, id, deleted_at and deleted_by.
 * fusionnerListes merges a new list into an existing one: an entry with the same table and id is
 * replaced where it stands, others are appended, and only the last 2000 are kept. Through the
 * store, supprimerFiches records a tombstone for each id and one journal entry for each call that
 * has ids, re-creating a record withdraws its tombstone, and appliquerTombstones deletes the
 * existing records named in a received list and merges the whole list.
 */
#include "core/store/tombstones.hpp"

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using TombstonesTest = MagasinTest;

Json tombstone(const std::string& table, const std::string& id, const std::string& quand = "t") {
  return {{"table", table}, {"id", id}, {"deleted_at", quand}, {"deleted_by", "u"}};
}

TEST(ListeTombstones, RemplaceEnPlaceEtGardeLesDeuxMilleDernieres) {
  Json liste = fusionnerListes(Json::array(),
                               Json::array({tombstone("a", "1"), tombstone("a", "2"), tombstone("b", "1")}));
  // The "a"/"1" entry keeps index 0 with its new time, and "c"/"9" is appended, giving 3 + 1 = 4
  // entries.
  liste = fusionnerListes(liste, Json::array({tombstone("a", "1", "plus tard"), tombstone("c", "9")}));
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[0], tombstone("a", "1", "plus tard"));
  EXPECT_EQ(liste[3], tombstone("c", "9"));
  // A stored list that is not an array is treated as empty.
  EXPECT_EQ(fusionnerListes(Json("abîmée"), Json::array()), Json::array());

  Json longue = Json::array();
  for (int i = 0; i < 2001; ++i) longue.push_back(tombstone("a", std::to_string(i)));
  const Json coupee = fusionnerListes(Json::array(), longue);
  // With 2001 entries, the oldest is dropped from the front, leaving ids "1" through "2000".
  ASSERT_EQ(coupee.size(), 2000u);
  EXPECT_EQ(coupee.front()["id"], "1");
  EXPECT_EQ(coupee.back()["id"], "2000");
}

TEST_F(TombstonesTest, SuppressionUneEntreeDeJournalEtUneTombstoneParId) {
  for (const char* id : {"a", "b", "c"})
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", id}}, "marc").ok());
  // An empty id list returns 0 and writes no journal entry; the three entries come from the three
  // creations.
  EXPECT_EQ(magasin().supprimerFiches("table_1", {}, "marc").valeur(), 0);
  EXPECT_EQ(journalComplet().size(), 3u);

  horloge_->regler(1000);
  // The count is 2 although "inconnu" never existed, because each given id gets a tombstone; the
  // journal's nb=2 matches.
  EXPECT_EQ(magasin().supprimerFiches("table_1", {"a", "inconnu"}, "marc").valeur(), 2);
  horloge_->regler(2000);
  EXPECT_EQ(magasin().supprimerFiches("table_1", {"b"}, "awa").valeur(), 1);
  horloge_->regler(3000);
  EXPECT_EQ(magasin().supprimerFiches("table_1", {"a"}, "collab_wifi").valeur(), 1);

  const Json liste = magasin().lireTombstones().valeur();
  ASSERT_EQ(liste.size(), 3u);
  // Deleting "a" again replaced its entry at index 0 with the clock's 3000 ms, written as a UTC
  // instant.
  EXPECT_EQ(liste[0], (Json{{"table", "table_1"},
                            {"id", "a"},
                            {"deleted_at", "1970-01-01T00:00:03.000Z"},
                            {"deleted_by", "collab_wifi"}}));
  EXPECT_EQ(liste[1]["id"], "inconnu");
  EXPECT_EQ(liste[2]["id"], "b");
  EXPECT_EQ(magasin().lireTableJson("table_1").valeur().find("\"a\""), std::string::npos);
  const auto journal = journalComplet();
  // The journal is newest first: index 0 is the third deletion (nb=1), and index 2 is the first
  // one (nb=2).
  EXPECT_EQ(journal[0].action, "SUPPRESSION_GROUPEE");
  EXPECT_EQ(journal[0].cible, "table_1");
  EXPECT_EQ(journal[0].details, "nb=1");
  EXPECT_EQ(journal[2].details, "nb=2");

  // Re-creating a deleted id withdraws its tombstone, and only that one.
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "a"}}, "marc").ok());
  const Json apres = magasin().lireTombstones().valeur();
  ASSERT_EQ(apres.size(), 2u);
  EXPECT_EQ(apres[0]["id"], "inconnu");
}

TEST_F(TombstonesTest, DeuxMilleUneSuppressionsOublientLaPlusAncienne) {
  std::vector<std::string> ids;
  for (int i = 0; i < 1999; ++i) ids.push_back("id" + std::to_string(i));
  ASSERT_TRUE(magasin().supprimerFiches("table_2", ids, "u").ok());
  // After 1999 ids in one call and one more here, the list holds exactly 2000 entries, so "id0" is
  // still first.
  ASSERT_TRUE(magasin().supprimerFiches("table_2", {"id1999"}, "u").ok());
  EXPECT_EQ(magasin().lireTombstones().valeur().front()["id"], "id0");
  ASSERT_TRUE(magasin().supprimerFiches("table_2", {"id2000"}, "u").ok());
  const Json liste = magasin().lireTombstones().valeur();
  ASSERT_EQ(liste.size(), 2000u);
  EXPECT_EQ(liste.front()["id"], "id1");
  EXPECT_EQ(liste.back()["id"], "id2000");
  // Three calls gave three journal entries, not one for each of the 2001 ids.
  EXPECT_EQ(magasin().verifierJournal().valeur().total, 3);
}

TEST_F(TombstonesTest, AppliquerSupprimeCeQuiExisteEtFusionneToutLeReste) {
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "x"}}, "u").ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_2", {{"id", "y"}}, "u").ok());

  // Nothing to delete: the list grows, the journal does not.
  EXPECT_EQ(magasin().appliquerTombstones(Json::array({tombstone("table_1", "absent")}), "marc").valeur(), 0);
  EXPECT_EQ(magasin().lireTombstones().valeur().size(), 1u);
  EXPECT_EQ(journalComplet().size(), 2u);

  const Json recues = Json::array({tombstone("table_1", "x"), tombstone("table_2", "y"),
                                   tombstone("journal", "y"), tombstone("table_3", ""), Json("bruit")});
  // Only "x" and "y" existed as records, so 2 are deleted; the entries for journal, for table_3
  // with an empty id, and the non-object entry delete nothing.
  EXPECT_EQ(magasin().appliquerTombstones(recues, "marc").valeur(), 2);
  EXPECT_FALSE(magasin().lireFiche("table_1", "x").valeur());
  EXPECT_EQ(magasin().lireTombstones().valeur().size(), 5u);  // other tables' entries kept, not validated
  const auto journal = journalComplet();
  // The whole batch writes a single journal entry, with the count of deleted records.
  EXPECT_EQ(journal[0].action, "SYNC_TOMBSTONES");
  EXPECT_EQ(journal[0].cible, "sync_locale");
  EXPECT_EQ(journal[0].details, "nb=2");
  // The merge returns the list with the existing "absent" entry replaced in place at index 0, now
  // carrying its new time.
  EXPECT_EQ(magasin()
                .fusionnerTombstones(Json::array({tombstone("table_1", "absent", "neuf")}))
                .valeur()[0]["deleted_at"],
            "neuf");
}

}  // namespace
}  // namespace velorin::tests
