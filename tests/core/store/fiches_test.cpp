/*
 * Covers module records: the SQLite schema and indexes made at opening, and the version and
 * instants the store sets on each save. It also covers replays by operation id, training mode,
 * which tables accept writes, JSON listings and counts, and re-reading a table only after its
 * revision moved. enregistrerFiche returns the stored record, and journalComplet lists the journal
 * newest first.
 */
#include <functional>

#include "core/store/migrations.hpp"
#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using FichesTest = MagasinTest;

TEST_F(FichesTest, SchemaDeDerniereVersionEnWalAvecLesIndexDerivesDuCatalogue) {
  // A second SQLite connection of its own reads schema facts straight from the store's file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fichier().c_str(), &db), SQLITE_OK);
  // Runs one query and joins the first column of each row with commas; a NULL adds an empty value,
  // and a failing query leaves the text empty.
  const auto lire = [db](const std::string& sql) {
    std::string texte;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* sortie, int, char** valeurs, char**) {
          auto& s = *static_cast<std::string*>(sortie);
          s += (s.empty() ? "" : ",") + std::string(valeurs[0] ? valeurs[0] : "");
          return 0;
        },
        &texte, nullptr);
    return texte;
  };
  // user_version equal to the last migration's version means every migration was applied.
  EXPECT_EQ(lire("PRAGMA user_version"), std::to_string(migrationsDuSchema().back().version));
  EXPECT_EQ(lire("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(
      lire("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
      "comptes,parametres,journal,meta,formation,table_1,table_2,table_3,table_4,table_5,sessions_wifi,"
      "operations_wifi,essais_wifi,revision_donnees,invitations");
  // The first four list columns, the repeated one indexed once.
  EXPECT_EQ(lire("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='table_1' AND name NOT LIKE "
                 "'sqlite_%' ORDER BY rowid"),
            "table_1_cree_le,table_1_est_exemple,table_1_est_formation,table_1_code,table_1_quantite,table_1_"
            "total");
  sqlite3_close(db);
}

TEST_F(FichesTest, PremiereEcritureVersionUnPuisChaqueEcritureIncrementeEtGardeLaCreation) {
  const auto creee = magasin().enregistrerFiche(
      "table_1", {{"code", "A"}, {"quantite", 2}, {"prix", 10}, {"total", 999}}, "marc");
  ASSERT_TRUE(creee.ok()) << creee.message();
  const Json& v1 = creee.valeur();
  EXPECT_EQ(v1["version_enregistrement"], 1);
  EXPECT_EQ(v1["cree_le"], v1["modifie_le"]);
  EXPECT_EQ(v1["cree_le"], "2026-12-10T08:21:52.123Z");
  EXPECT_EQ(v1["est_formation"], false);
  EXPECT_EQ(v1["total"], 20);  // evaluated at every save, whatever the caller sent
  // 36 characters is the length of a textual UUID; the store makes id and op_uuid when the caller
  // gives none.
  EXPECT_EQ(v1["id"].get<std::string>().size(), 36u);
  EXPECT_EQ(v1["op_uuid"].get<std::string>().size(), 36u);

  // Moving the clock 5000 ms puts the second save's modifie_le five seconds after cree_le, which
  // stays as it was.
  horloge_->avancer(5000);
  // Version, instants and training flag given by the caller are ignored; fields are overlaid.
  const auto modifiee = magasin().enregistrerFiche("table_1",
                                                   {{"id", v1["id"]},
                                                    {"quantite", 3},
                                                    {"version_enregistrement", 40},
                                                    {"cree_le", "1999-01-01T00:00:00.000Z"},
                                                    {"modifie_le", "x"},
                                                    {"est_formation", true}},
                                                   "marc");
  ASSERT_TRUE(modifiee.ok()) << modifiee.message();
  const Json& v2 = modifiee.valeur();
  EXPECT_EQ(v2["version_enregistrement"], 2);
  EXPECT_EQ(v2["cree_le"], v1["cree_le"]);
  EXPECT_EQ(v2["modifie_le"], "2026-12-10T08:21:57.123Z");
  EXPECT_EQ(v2["est_formation"], false);
  // code survives because the update sends only quantite: sent fields are laid over the stored
  // record.
  EXPECT_EQ(v2["code"], "A");
  EXPECT_EQ(v2["quantite"], 3);
  // 3 × 10, the price coming from the stored record.
  EXPECT_EQ(v2["total"], 30);
  // A save that brings no op_uuid gets a new one.
  EXPECT_NE(v2["op_uuid"], v1["op_uuid"]);

  const auto relue = magasin().lireFiche("table_1", v1["id"]);
  ASSERT_TRUE(relue.ok() && relue.valeur());
  EXPECT_EQ(*relue.valeur(), v2);

  const auto journal = journalComplet();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].action, "MODIFICATION");
  EXPECT_EQ(journal[0].details, "version=2");
  EXPECT_EQ(journal[0].cible, "table_1:" + v1["id"].get<std::string>());
  EXPECT_EQ(journal[1].action, "CREATION");
  EXPECT_EQ(journal[1].utilisateur, "marc");
}

TEST_F(FichesTest, RejouerLaMemeOperationNEcritRien) {
  // The mutation carries its own op_uuid, so the second call with it is a replay.
  const Json mutation = {{"id", "f1"}, {"op_uuid", "op-42"}, {"code", "B"}};
  const auto premiere = magasin().enregistrerFiche("table_2", mutation, "collab_wifi");
  ASSERT_TRUE(premiere.ok());
  horloge_->avancer(1000);
  const auto seconde = magasin().enregistrerFiche("table_2", mutation, "collab_wifi");
  ASSERT_TRUE(seconde.ok());
  // Although the clock advanced, the result is identical and nothing is journaled, so nothing was
  // rewritten.
  EXPECT_EQ(seconde.valeur(), premiere.valeur());
  EXPECT_EQ(journalComplet().size(), 1u);
  // The same operation id on other content is refused, not dropped as a replay nor applied.
  for (const Json& autre : {Json{{"id", "f1"}, {"op_uuid", "op-42"}, {"code", "C"}},
                            Json{{"id", "f1"}, {"op_uuid", "op-42"}, {"code", "B"}, {"quantite", 1}}}) {
    EXPECT_EQ(magasin().enregistrerFiche("table_2", autre, "collab_wifi").message(),
              "Enregistrement refusé : cet identifiant d'opération a déjà servi pour un autre contenu.")
        << autre;
  }
  EXPECT_EQ(magasin().lireFiche("table_2", "f1").valeur(), premiere.valeur());
  EXPECT_EQ(journalComplet().size(), 1u);
  // A stored record without a version counts as version 0.
  sqlBrut("UPDATE table_2 SET donnees = json_remove(donnees, '$.version_enregistrement')");
  // With the version removed, the next save gives 0 + 1 = 1.
  EXPECT_EQ(magasin().enregistrerFiche("table_2", {{"id", "f1"}}, "u").valeur()["version_enregistrement"], 1);
}

TEST_F(FichesTest, EnFormationPasDeJournalNiDeChangementDesTombstones) {
  // Deleting an id that was never created still records a tombstone and a journal entry.
  ASSERT_TRUE(magasin().supprimerFiches("table_1", {"t1"}, "marc").ok());
  const auto avant = magasin().lireTombstones().valeur();
  const auto fiche =
      magasin().enregistrerFiche("table_1", {{"id", "t1"}, {"est_formation", false}}, "marc", true);
  ASSERT_TRUE(fiche.ok());
  EXPECT_EQ(fiche.valeur()["est_formation"], true);
  EXPECT_EQ(magasin().lireTombstones().valeur(), avant);
  EXPECT_EQ(journalComplet().size(), 1u);  // the deletion's entry only
}

TEST_F(FichesTest, SeulesLesTablesDeModuleAcceptentLesEcritures) {
  for (const std::string table :
       {"journal", "comptes", "meta", "inconnue", "table_1\" ; DROP TABLE journal; --"}) {
    const auto ecrite = magasin().enregistrerFiche(table, {{"a", 1}}, "marc");
    ASSERT_FALSE(ecrite.ok()) << table;
    EXPECT_EQ(ecrite.message(), "La table « " + table + " » n'est pas une table de module.");
    EXPECT_FALSE(magasin().supprimerFiches(table, {"x"}, "marc").ok());
    EXPECT_FALSE(magasin().lireTableJson(table).ok());
  }
  // An array is not a record object and is refused.
  EXPECT_FALSE(magasin().enregistrerFiche("table_1", Json::array(), "marc").ok());
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
  // None of the refused calls added a journal entry.
  EXPECT_EQ(magasin().verifierJournal().valeur().total, 0);
}

TEST_F(FichesTest, LectureDeTableEnJsonEtComptesHorsFormation) {
  EXPECT_EQ(magasin().lireTableJson("table_3").valeur(), "[]");
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "a"}, {"code", "é\"x"}}, "u").ok());
  // Saved in training mode: listed in the table, yet left out of the counts below.
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "b"}}, "u", true).ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_3", {{"id", "a"}, {"code", "y"}}, "u").ok());
  const Json liste = Json::parse(magasin().lireTableJson("table_3").valeur());
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]["id"], "a");  // kept at its creation place after an update
  EXPECT_EQ(liste[0]["code"], "y");
  EXPECT_EQ(liste[1]["id"], "b");
  const auto comptes = magasin().compterFiches().valeur();
  // Counts are keyed by module, one per module table; table_3 lists two records but counts only
  // the non-training one.
  EXPECT_EQ(comptes.at("module3"), 1);
  EXPECT_EQ(comptes.at("module1"), 0);
  EXPECT_EQ(comptes.size(), 5u);
}

TEST_F(FichesTest, UneTableRelueSeulementQuandUneEcritureEstPasseeDepuisLaCopieDuLecteur) {
  // A known revision of −1 returns the table together with its current revision.
  const auto premiere = magasin().lireTableSiChangee("table_1", -1);
  ASSERT_TRUE(premiere);
  ASSERT_TRUE(premiere.valeur().json);
  EXPECT_EQ(*premiere.valeur().json, "[]");
  std::int64_t connue = premiere.valeur().revision;

  std::string id;
  // The revision moves on any write, including a write to table_2 and a save in training mode, so
  // every case expects table_1 to be read again.
  const std::vector<std::pair<const char*, std::function<void()>>> ecritures = {
      {"enregistrement",
       [&] {
         id = magasin().enregistrerFiche("table_1", {{"code", "A"}}, "marc").valeur()["id"];
       }},
      {"autre table",
       [&] {
         ASSERT_TRUE(magasin().enregistrerFiche("table_2", {{"nom", "B"}}, "marc"));
       }},
      {"mode formation",
       [&] {
         ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"code", "F"}}, "marc", true));
       }},
      {"suppression", [&] { ASSERT_TRUE(magasin().supprimerFiches("table_1", {id}, "marc")); }},
  };
  for (const auto& [quoi, ecrire] : ecritures) {
    // Before the write, the known revision comes back unchanged with no JSON.
    const auto inchangee = magasin().lireTableSiChangee("table_1", connue, FormeTable::colonnes);
    ASSERT_TRUE(inchangee) << quoi;
    EXPECT_EQ(inchangee.valeur().revision, connue) << quoi;
    EXPECT_FALSE(inchangee.valeur().json) << quoi;
    ecrire();
    const auto relue = magasin().lireTableSiChangee("table_1", connue, FormeTable::colonnes);
    ASSERT_TRUE(relue) << quoi;
    EXPECT_GT(relue.valeur().revision, connue) << quoi;
    ASSERT_TRUE(relue.valeur().json) << quoi;
    // The returned text equals a direct read in the same colonnes form.
    EXPECT_EQ(*relue.valeur().json, magasin().lireTableJson("table_1", FormeTable::colonnes).valeur())
        << quoi;
    connue = relue.valeur().revision;
  }
  // An unknown table is refused even with a revision that would force a read.
  EXPECT_FALSE(magasin().lireTableSiChangee("inconnue", -1)) << "une table inconnue reste refusée";
}

}  // namespace
}  // namespace velorin::tests
