#include "core/store/migrations.hpp"

#include <chrono>
#include <future>
#include <thread>

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

// What a file of each schema version holds, written as that version wrote it: one per version,
// so that a new migration also brings the data of the version it leaves behind.
struct FichierDeVersion {
  int version;
  const char* donnees;
};

// Version 1's records; later versions store them the same way.
constexpr const char* kDonneesVersion1 = R"sql(
INSERT INTO comptes (id, donnees) VALUES
  ('c1', '{"id":"c1","identifiant":"marc","role":"patron","actif":true}');
INSERT INTO parametres (cle, donnees) VALUES
  ('structure', '{"cle":"structure","valeur":{"nom":"Élec Pro"}}');
INSERT INTO table_1 (id, donnees) VALUES
  ('f1', '{"id":"f1","code":"A-1","quantite":2,"version_enregistrement":1,"cree_le":"2026-12-10T08:22:00.000Z","est_formation":false}');
INSERT INTO journal (id, donnees) VALUES
  ('j1', '{"action":"INITIALISATION","cible":"appareil_maitre","details":"Élec Pro | SARL","hash_courant":"ca7afae197e342e673d9bfad6656e5684242d77deeb2c2d7d1d190fa85314c63","hash_precedent":"0000000000000000000000000000000000000000000000000000000000000000","horodatage":"2026-12-10T08:21:52.123Z","id":"j1","utilisateur":"marc"}'),
  ('j2', '{"action":"CREATION","cible":"table_1:f1","details":"version=1","hash_courant":"9a9f559f89a98febcc5a6c60255e9e0ce41cefefa866ff0c0ce87d9835d4c9f4","hash_precedent":"ca7afae197e342e673d9bfad6656e5684242d77deeb2c2d7d1d190fa85314c63","horodatage":"2026-12-10T08:22:00.000Z","id":"j2","utilisateur":"marc"}');
)sql";

const std::vector<FichierDeVersion>& fichiersDeVersion() {
  static const std::string version2 = std::string(kDonneesVersion1) + R"sql(
INSERT INTO sessions_wifi (id, donnees) VALUES
  ('s1', '{"id":"s1","token":"ab","compte_id":"c1","revoquee":false}');
INSERT INTO operations_wifi (id, donnees) VALUES ('op1', '{"id":"op1"}');
)sql";
  static const std::string version3 = version2 + R"sql(
INSERT INTO invitations (code, donnees) VALUES
  ('004217', '{"code":"004217","collaborateur_id":"c1","identifiant":"marc","statut":"active","expire_le_ms":1796891812123}');
)sql";
  static const std::vector<FichierDeVersion> fichiers = {
      {1, kDonneesVersion1},
      {2, version2.c_str()},
      {3, version3.c_str()},
  };
  return fichiers;
}

int derniereVersion() { return migrationsDuSchema().back().version; }

class MigrationsTest : public ::testing::Test {
 protected:
  std::filesystem::path fichier() const { return dossier_.chemin() / Magasin::nomFichier(); }

  // The file as the build of that version left it: its migrations, then its data.
  void ecrireFichier(const std::vector<Migration>& migrations, const std::string& donnees = "") {
    auto base = BaseSqlite::ouvrir(fichier());
    migrer(*base, tablesDuMagasin(catalogueDeTest()), migrations);
    if (!donnees.empty()) base->executer(donnees);
  }

  static std::vector<Migration> jusqua(int version) {
    const auto& toutes = migrationsDuSchema();
    return {toutes.begin(), toutes.begin() + version};
  }

  std::int64_t versionDuFichier() {
    auto base = BaseSqlite::ouvrir(fichier());
    auto lecture = base->preparer("PRAGMA user_version");
    return lecture.pas() ? lecture.entier(0) : -1;
  }

  bool tableExiste(const std::string& nom) {
    auto base = BaseSqlite::ouvrir(fichier());
    auto lecture = base->preparer("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    lecture.lier(1, nom);
    return lecture.pas();
  }

  Resultat<std::unique_ptr<Magasin>> ouvrir() {
    return Magasin::ouvrir(dossier_.chemin(), horloge_, catalogueDeTest());
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeReglable> horloge_ = std::make_shared<HorlogeReglable>();
};

TEST_F(MigrationsTest, UnFichierDeChaqueVersionSOuvreAvecSesFichesEtUnJournalQuiSeVerifie) {
  ASSERT_EQ(fichiersDeVersion().size(), migrationsDuSchema().size())
      << "each schema version needs the data of a file of that version";
  for (const FichierDeVersion& ancien : fichiersDeVersion()) {
    SCOPED_TRACE("version " + std::to_string(ancien.version));
    for (const char* suffixe : {"", "-wal", "-shm"}) std::filesystem::remove(fichier().string() + suffixe);
    ecrireFichier(jusqua(ancien.version), ancien.donnees);

    auto ouvert = ouvrir();
    ASSERT_TRUE(ouvert.ok()) << ouvert.message();
    Magasin& magasin = *ouvert.valeur();
    EXPECT_EQ(versionDuFichier(), derniereVersion());

    const auto fiche = magasin.lireFiche("table_1", "f1");
    ASSERT_TRUE(fiche.ok() && fiche.valeur()) << fiche.message();
    EXPECT_EQ((*fiche.valeur())["code"], "A-1");
    const auto compte = magasin.lireEnregistrement(TableSimple::comptes, "c1");
    ASSERT_TRUE(compte.ok() && compte.valeur());
    EXPECT_EQ((*compte.valeur())["identifiant"], "marc");
    EXPECT_EQ(magasin.lireValeur(TableCles::parametres, "structure").valeur(), Json({{"nom", "Élec Pro"}}));

    // The old entries verify, and a new one chains on to them.
    EXPECT_EQ(Json(magasin.verifierJournal().valeur()).dump(), R"({"intact":true,"total":2})");
    const auto modifiee = magasin.enregistrerFiche("table_1", {{"id", "f1"}, {"quantite", 3}}, "marc");
    ASSERT_TRUE(modifiee.ok()) << modifiee.message();
    EXPECT_EQ(modifiee.valeur()["version_enregistrement"], 2);
    EXPECT_EQ(Json(magasin.verifierJournal().valeur()).dump(), R"({"intact":true,"total":3})");
  }
}

TEST_F(MigrationsTest, UneMigrationQuiEchoueLaisseLeFichierALaVersionPrecedente) {
  std::vector<Migration> migrations = jusqua(derniereVersion());
  const int v = derniereVersion();
  const auto sql = [](std::string texte) {
    return [texte](BaseSqlite& base, const std::vector<DescriptionTable>&) { base.executer(texte); };
  };
  migrations.push_back({v + 1, sql("CREATE TABLE ajoutee (x)")});
  // Fails halfway, after a table was made: the table must go with the rest of the step.
  migrations.push_back({v + 2, sql("CREATE TABLE partielle (x); INSERT INTO absente VALUES (1)")});
  ecrireFichier(jusqua(v), fichiersDeVersion().back().donnees);

  EXPECT_THROW(ecrireFichier(migrations), ErreurMagasin);
  EXPECT_EQ(versionDuFichier(), v + 1);
  EXPECT_TRUE(tableExiste("ajoutee"));
  EXPECT_FALSE(tableExiste("partielle"));

  // Mended, the step applies on the next opening, and nothing of the file was lost.
  migrations.back() = {v + 2, sql("CREATE TABLE partielle (x)")};
  ecrireFichier(migrations);
  EXPECT_EQ(versionDuFichier(), v + 2);
  EXPECT_TRUE(tableExiste("partielle"));
  auto base = BaseSqlite::ouvrir(fichier());
  auto lecture = base->preparer("SELECT count(*) FROM journal");
  ASSERT_TRUE(lecture.pas());
  EXPECT_EQ(lecture.entier(0), 2);
}

// Another process holds the file for writing while the store opens: the step must wait for it and
// then read the version that process left, never read it before and write after (a deferred
// transaction would read version v - 1, then fail to write over the other's commit).
TEST_F(MigrationsTest, UneEtapeAttendLAutreConnexionQuiTientLeFichierPuisLitSaVersion) {
  const int v = derniereVersion();
  ecrireFichier(jusqua(v - 1), fichiersDeVersion()[v - 2].donnees);
  std::promise<void> tenu;
  std::thread autre([&] {
    auto base = BaseSqlite::ouvrir(fichier());
    base->executer("PRAGMA journal_mode = WAL");
    base->executer("BEGIN IMMEDIATE");
    tenu.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    migrationsDuSchema().back().appliquer(*base, tablesDuMagasin(catalogueDeTest()));
    base->executer("PRAGMA user_version = " + std::to_string(v));
    base->executer("COMMIT");
  });
  tenu.get_future().wait();
  auto ouvert = ouvrir();
  autre.join();
  ASSERT_TRUE(ouvert.ok()) << ouvert.message();
  EXPECT_EQ(versionDuFichier(), v);
  EXPECT_EQ(Json(ouvert.valeur()->verifierJournal().valeur()).dump(), R"({"intact":true,"total":2})");
}

TEST_F(MigrationsTest, UnFichierDUneVersionPlusRecenteEstRefuseSansEtreTouche) {
  ecrireFichier(jusqua(derniereVersion()));
  {
    auto base = BaseSqlite::ouvrir(fichier());
    base->executer("PRAGMA user_version = " + std::to_string(derniereVersion() + 1));
  }
  const auto ouvert = ouvrir();
  ASSERT_FALSE(ouvert.ok());
  EXPECT_EQ(ouvert.message(), "La base de données locale vient d'une version plus récente de l'application.");
  EXPECT_EQ(versionDuFichier(), derniereVersion() + 1);
}

}  // namespace
}  // namespace velorin::tests
