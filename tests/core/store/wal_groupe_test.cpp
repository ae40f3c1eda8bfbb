#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using WalGroupeTest = MagasinTest;

// Counts the table's rows through a connection of its own, as another process would see the file.
std::int64_t lignesVuesDuDehors(const std::string& fichier, const std::string& table) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* requete = nullptr;
  std::int64_t lignes = -1;
  if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &requete, nullptr) == SQLITE_OK &&
      sqlite3_step(requete) == SQLITE_ROW)
    lignes = sqlite3_column_int64(requete, 0);
  sqlite3_finalize(requete);
  sqlite3_close(db);
  return lignes;
}

// Gathered log writes must all be in the file once a save is acknowledged, whatever their size: a
// small save, a transaction of several hundred kilobytes, a record larger than one gathered write.
TEST_F(WalGroupeTest, ToutEnregistrementAcquitteEstDansLeFichierSansAttendreLaFermeture) {
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"code", "petit"}}, "marc").ok());
  EXPECT_EQ(lignesVuesDuDehors(fichier(), "table_1"), 1);

  const auto lot = magasin().transaction<Rien>([](Ecriture& e) -> Resultat<Rien> {
    for (int i = 0; i < 300; ++i)
      if (auto r = e.enregistrerFiche("table_1", {{"code", std::string(1000, 'a' + i % 26)}}, "marc"); !r)
        return r.echec();
    return Rien{};
  });
  ASSERT_TRUE(lot.ok()) << lot.message();
  EXPECT_EQ(lignesVuesDuDehors(fichier(), "table_1"), 301);

  const auto grand = magasin().enregistrerFiche("table_2", {{"code", std::string(300000, 'z')}}, "marc");
  ASSERT_TRUE(grand.ok()) << grand.message();
  EXPECT_EQ(lignesVuesDuDehors(fichier(), "table_2"), 1);

  rouvrir();
  const auto relu = magasin().lireFiche("table_2", grand.valeur()["id"].get<std::string>());
  ASSERT_TRUE(relu.ok() && relu.valeur().has_value());
  EXPECT_EQ((*relu.valeur())["code"].get<std::string>().size(), 300000u);
  const auto bilan = magasin().verifierJournal();
  ASSERT_TRUE(bilan.ok());
  EXPECT_TRUE(bilan.valeur().intact);
  EXPECT_EQ(bilan.valeur().total, 302);
}

}  // namespace
}  // namespace velorin::tests
