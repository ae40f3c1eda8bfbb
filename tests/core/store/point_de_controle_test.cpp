#include <chrono>
#include <thread>

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using PointDeControleTest = MagasinTest;

// One transaction of about 6 MB: more than the thousand log pages that call for a checkpoint.
void ecrireUnLot(Magasin& magasin, int lot) {
  const auto ecrit = magasin.transaction<Rien>([lot](Ecriture& e) -> Resultat<Rien> {
    for (int i = 0; i < 1500; ++i)
      if (auto r = e.ecrireFicheBrute("table_1", {{"id", std::to_string(lot) + "-" + std::to_string(i)},
                                                  {"code", std::string(4000, 'a' + i % 26)}});
          !r)
        return r;
    return Rien{};
  });
  ASSERT_TRUE(ecrit.ok()) << ecrit.message();
}

std::uintmax_t taille(const std::string& fichier) {
  std::error_code erreur;
  const auto octets = std::filesystem::file_size(fichier, erreur);
  return erreur ? 0 : octets;
}

// The commit leaves the pages in the log; they reach the base file while the store stays open,
// without another write to trigger it.
TEST_F(PointDeControleTest, LeJournalRejointLaBaseEnArrierePlan) {
  ecrireUnLot(magasin(), 0);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (taille(fichier()) < 6'000'000 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(taille(fichier()), 6'000'000u);
}

// A stream of small saves keeps the log bounded: each may only start it over when it finds it
// fully copied, which a checkpoint running beside them would rarely leave it.
TEST_F(PointDeControleTest, UneSuiteDePetitsEnregistrementsGardeLeJournalBorne) {
  for (int i = 0; i < 4000; ++i)
    ASSERT_TRUE(magasin().enregistrerFiche("table_2", {{"code", std::string(3000, 'c')}}, "u").ok());
  // SQLite's own bound: a checkpoint every thousand pages of 4 KB, plus the save that crossed it.
  EXPECT_LT(taille(fichier() + "-wal"), 4'400'000u);
}

// Closing while checkpoints are under way, right after large commits, loses nothing and leaves no
// log behind: the last connection folds it into the base.
TEST_F(PointDeControleTest, FermerPendantUnPointDeControleNePerdRien) {
  for (int lot = 0; lot < 3; ++lot) ecrireUnLot(magasin(), lot);
  magasin_.reset();
  EXPECT_FALSE(std::filesystem::exists(fichier() + "-wal"));
  rouvrir();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(fichier().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* requete = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM table_1 WHERE id LIKE '%-%'", -1, &requete, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(requete), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(requete, 0), 4500);
  sqlite3_finalize(requete);
  sqlite3_close(db);
}

}  // namespace
}  // namespace velorin::tests
