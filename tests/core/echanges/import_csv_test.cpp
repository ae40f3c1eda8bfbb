/*
 * Tests importerCsv against a real store opened in a temporary folder with an adjustable clock,
 * reading the results back from the caisse_elec table as JSON. The fixture's refuser writes an
 * SQLite trigger straight into the store's file so that one chosen record fails to insert. That
 * lets a test see a single failing row skipped among groups of kLignesParGroupe rows. The tests
 * cover field mapping and defaults, journaling, progress reports and stopping, training mode, and
 * files refused outright.
 */
#include "core/echanges/import_csv.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/horloge_reglable.hpp"

namespace velorin::echanges {
namespace {

using nlohmann::json;

// The application's own catalogue on a fresh data folder.
class ImportCsvTest : public ::testing::Test {
 protected:
  void SetUp() override { magasin_ = std::move(Magasin::ouvrir(dossier_.chemin(), horloge_)).valeur(); }
  json caisse() { return json::parse(magasin_->lireTableJson("caisse_elec").valeur()); }
  // Makes SQLite refuse the records whose `numero_piece` is `numero`, as a failing write would.
  void refuser(const std::string& numero) {
    sqlite3* db = nullptr;
    // Opens the database file the store uses, found by the store's own file name, through a
    // separate connection.
    ASSERT_EQ(sqlite3_open((dossier_.chemin() / Magasin::nomFichier()).string().c_str(), &db), SQLITE_OK);
    // The trigger aborts any insert whose JSON donnees has that numero_piece and leaves every
    // other insert untouched.
    const std::string sql =
        "CREATE TRIGGER refus BEFORE INSERT ON caisse_elec WHEN json_extract(NEW.donnees, "
        "'$.numero_piece') = '" +
        numero + "' BEGIN SELECT RAISE(ABORT, 'refus'); END;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  tests::DossierTemporaire dossier_;
  std::shared_ptr<tests::HorlogeReglable> horloge_ = std::make_shared<tests::HorlogeReglable>();
  std::unique_ptr<Magasin> magasin_;
  const Module& module5_ = *moduleParId("module5");
};

TEST_F(ImportCsvTest, ChaqueLigneEstUneFicheCompleteeEstampilleeEtJournalisee) {
  // The header mixes a field name with a label, and the quoted amount uses a space and a decimal
  // comma. A quoted cell spans a CRLF, and the second row has an empty number and a non-numeric
  // amount.
  const auto n = importerCsv(
      *magasin_, module5_,
      "\xEF\xBB\xBFnumero_piece;Entrée caisse;observations\r\nCAI-1;\"1 250,50\";\"reçu\r\n12\"\r\n;abc;",
      "marc", false);
  ASSERT_TRUE(n.ok()) << n.message();
  EXPECT_EQ(n.valeur(), 2);
  const json fiches = caisse();
  ASSERT_EQ(fiches.size(), 2u);
  EXPECT_EQ(fiches[0]["numero_piece"], "CAI-1");
  EXPECT_EQ(fiches[0]["montant_entree"], 1250.5);
  EXPECT_EQ(fiches[0]["observations"], "reçu\r\n12");
  EXPECT_EQ(fiches[0]["est_exemple"], false);
  // An empty cell takes the automatic value, as a new form would show it.
  EXPECT_EQ(fiches[1]["numero_piece"], "CAI-2026-2123");
  EXPECT_EQ(fiches[1]["date_operation"], fiches[0]["date_operation"]);
  // The non-numeric amount becomes 0.
  EXPECT_EQ(fiches[1]["montant_entree"], 0);
  EXPECT_NE(fiches[0]["id"], fiches[1]["id"]);
  EXPECT_EQ(fiches[0]["version_enregistrement"], 1);
  // One journal entry per imported record, each carrying the importing user.
  const auto journal = magasin_->entreesRecentes().valeur();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].utilisateur, "marc");
  EXPECT_TRUE(magasin_->verifierJournal().valeur().intact);
}

TEST_F(ImportCsvTest, UneLigneQuiEchoueEstSauteeSeuleParmiLesGroupes) {
  std::string texte = "numero_piece;montant_entree";
  // Two full groups plus 7 rows, so the import runs in three groups.
  const int lignes = static_cast<int>(kLignesParGroupe) * 2 + 7;
  for (int i = 1; i <= lignes; ++i) texte += "\nCAI-" + std::to_string(i) + ";" + std::to_string(i);
  refuser("CAI-600");
  std::vector<AvancementImport> etapes;
  const auto n = importerCsv(*magasin_, module5_, texte, "marc", false, [&](const AvancementImport& a) {
    etapes.push_back(a);
    return true;
  });
  ASSERT_TRUE(n.ok()) << n.message();
  EXPECT_EQ(n.valeur(), lignes - 1);
  const json fiches = caisse();
  ASSERT_EQ(fiches.size(), static_cast<std::size_t>(lignes - 1));
  for (const json& f : fiches) EXPECT_NE(f["numero_piece"], "CAI-600");
  // The gap between indices 598 and 599 shows that the refused row alone was skipped and the rows
  // around it kept their order.
  EXPECT_EQ(fiches[598]["numero_piece"], "CAI-599");
  EXPECT_EQ(fiches[599]["numero_piece"], "CAI-601");
  EXPECT_EQ(magasin_->verifierJournal().valeur().total, lignes - 1);
  EXPECT_TRUE(magasin_->verifierJournal().valeur().intact);
  // Heard before the first group and after each one, the skipped line counted as done.
  ASSERT_EQ(etapes.size(), 4u);
  EXPECT_EQ(etapes[0].traitees, 0);
  EXPECT_EQ(etapes[1].traitees, static_cast<std::int64_t>(kLignesParGroupe));
  // After two groups, one row fewer than 2 × kLignesParGroupe has been imported, so the refused
  // row lies in the second group.
  EXPECT_EQ(etapes[2].importees, static_cast<std::int64_t>(kLignesParGroupe) * 2 - 1);
  EXPECT_EQ(etapes[3].traitees, lignes);
  for (const auto& e : etapes) EXPECT_EQ(e.lignes, lignes);

  // Told to stop after the first group: what it saved stays, nothing after it is saved.
  const auto arretee = importerCsv(*magasin_, module5_, texte, "marc", false,
                                   [](const AvancementImport& a) { return a.traitees == 0; });
  // The callback returns true only for the report before the first group, so the import stops
  // after that group. The table then holds the earlier rows plus this one group.
  EXPECT_EQ(arretee.valeur(), static_cast<std::int64_t>(kLignesParGroupe));
  EXPECT_EQ(caisse().size(), static_cast<std::size_t>(lignes - 1) + kLignesParGroupe);
}

TEST_F(ImportCsvTest, EnFormationSansJournalEtUnFichierRefuseNEcritRien) {
  // Passing true turns on training mode: records are marked est_formation and no journal entry is
  // written.
  ASSERT_EQ(importerCsv(*magasin_, module5_, "numero_piece\nF-1", "marc", true).valeur(), 1);
  EXPECT_EQ(caisse()[0]["est_formation"], true);
  EXPECT_EQ(magasin_->verifierJournal().valeur().total, 0);
  // Three files are refused outright: one headed Date;Montant, a header with no rows, and a row
  // holding a byte that is not valid UTF-8. None of them may add a record.
  for (const char* texte : {"Date;Montant\n01/12/2026;5", "numero_piece\n", "numero_piece\nCAI-\xFF"}) {
    const auto n = importerCsv(*magasin_, module5_, texte, "marc", false);
    EXPECT_FALSE(n.ok()) << texte;
  }
  EXPECT_EQ(caisse().size(), 1u);
}

}  // namespace
}  // namespace velorin::echanges
