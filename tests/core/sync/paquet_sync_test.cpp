/*
 * Tests, over a real store, how a sync package is exported and imported, how a save checks the
 * version it was based on, how a conflict is resolved, and the cap on stored versions. The fixture
 * helpers save to table_1 as "patron" and read records back. An absent record reads as null Json.
 * The journal is read through journalComplet, whose front entry each test takes as the latest.
 */
#include "core/sync/paquet_sync.hpp"

#include "core/common/lire_json.hpp"
#include "core/sync/conflit.hpp"
#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::sync {
namespace {

using tests::MagasinTest;

class PaquetSyncTest : public MagasinTest {
 protected:
  // On failure the test is marked failed but goes on with a null Json. The formation flag is
  // passed to the store unchanged.
  Json enregistrer(const Json& valeurs, bool formation = false) {
    auto r = magasin().enregistrerFiche("table_1", valeurs, "patron", formation);
    EXPECT_TRUE(r.ok()) << r.message();
    return r.ok() ? r.valeur() : Json();
  }
  // Null Json stands for both a failed read and a missing record, so absence is checked with
  // is_null or by comparing with Json().
  Json stockee(const std::string& id) {
    auto f = magasin().lireFiche("table_1", id);
    return f.ok() && f.valeur() ? *f.valeur() : Json();
  }
};

// Of the three records, "f" is a formation record and "x" is deleted. Only "a" is exported, and
// "x" travels as a tombstone.
TEST_F(PaquetSyncTest, LExportPorteLesTablesSansFormationEtLesSuppressions) {
  enregistrer({{"id", "a"}, {"quantite", 1}});
  enregistrer({{"id", "f"}, {"quantite", 1}}, true);
  enregistrer({{"id", "x"}, {"quantite", 1}});
  ASSERT_TRUE(magasin().supprimerFiches("table_1", {"x"}, "patron").ok());

  const Json exporte = exporterPaquet(magasin(), "VLN").valeur();
  // The file name carries the prefix in lower case ("VLN" gives "vln") and the clock's current
  // milliseconds.
  EXPECT_EQ(exporte["nom_fichier"], "sync-vln-" + std::to_string(horloge_->maintenantMs()) + ".json");
  EXPECT_EQ(exporte["suppressions"], 1);
  const std::string texte = exporte["contenu"];
  // The content is indented JSON, which starts with a brace, a newline and two spaces.
  EXPECT_EQ(texte.substr(0, 4), "{\n  ");
  const Json paquet = lireJson(texte).valeur();
  EXPECT_EQ(paquet["version_format"], 1);
  EXPECT_EQ(paquet["genere_le"], instantIso(horloge_->maintenantMs()));
  ASSERT_EQ(paquet["tables"]["table_1"].size(), 1u);
  EXPECT_EQ(paquet["tables"]["table_1"][0]["id"], "a");
  // A table with no records is still exported, as an empty array.
  EXPECT_EQ(paquet["tables"]["table_5"], Json::array());
  EXPECT_EQ(paquet["tombstones"][0]["id"], "x");
}

// The package holds one new record ("neuf"), a newer "vieux" at version 5, and "c" at its own
// version with another quantity, which makes a conflict. It also holds a "comptes" table, a
// table_2 that is not an array, and three tombstones.
TEST_F(PaquetSyncTest, LImportSupprimeAjouteRemplaceEtSignaleLesConflits) {
  for (const char* id : {"t1", "t2", "t3"}) enregistrer({{"id", id}, {"quantite", 1}});
  enregistrer({{"id", "vieux"}, {"quantite", 1}});
  const Json conflit = enregistrer({{"id", "c"}, {"quantite", 1}});
  // The count is taken after setup, so the later check sees only the entries the import adds.
  const std::size_t entrees = journalComplet().size();
  Json distant = conflit;
  distant["quantite"] = 4;
  Json plusRecent = stockee("vieux");
  plusRecent["version_enregistrement"] = 5;
  plusRecent["quantite"] = 8;
  const Json paquet = {
      {"version_format", 1},
      {"tables",
       {{"table_1", {{{"id", "neuf"}, {"quantite", 3}, {"version_enregistrement", 2}}, plusRecent, distant}},
        {"comptes", {{{"id", "pirate"}}}},
        {"table_2", "pas un tableau"}}},
      {"tombstones",
       {{{"table", "table_1"},
         {"id", "t1"},
         {"deleted_at", "2026-12-10T09:00:00.000Z"},
         {"deleted_by", "marc"}},
        {{"table", "table_1"},
         {"id", "t2"},
         {"deleted_at", "2026-12-10T09:00:00.000Z"},
         {"deleted_by", "marc"}},
        {{"table", "table_1"},
         {"id", "t3"},
         {"deleted_at", "2026-12-10T09:00:00.000Z"},
         {"deleted_by", "marc"}}}}};

  const auto importe = importerPaquet(magasin(), paquet.dump(), "patron");
  ASSERT_TRUE(importe.ok()) << importe.message();
  EXPECT_EQ(importe.valeur()["ajoutes"], 1);
  EXPECT_EQ(importe.valeur()["remplaces"], 1);
  EXPECT_EQ(importe.valeur()["supprimes"], 3);
  ASSERT_EQ(importe.valeur()["conflits"].size(), 1u);
  EXPECT_EQ(importe.valeur()["conflits"][0]["distant"]["quantite"], 4);

  EXPECT_TRUE(stockee("t1").is_null());
  EXPECT_EQ(stockee("neuf")["version_enregistrement"], 2);  // written as received
  EXPECT_EQ(stockee("vieux"), plusRecent);
  // The conflicting record keeps its local quantity. The remote one is only reported.
  EXPECT_EQ(stockee("c")["quantite"], 1);
  // The "comptes" table in the package is not written to the store.
  EXPECT_FALSE(magasin().lireEnregistrement(TableSimple::comptes, "pirate").valeur().has_value());
  // Records come in unstamped and unjournalled; only the deletions leave an entry.
  ASSERT_EQ(journalComplet().size(), entrees + 1);
  EXPECT_EQ(journalComplet().front().action, "SYNC_TOMBSTONES");
}

// Four unreadable inputs: not JSON, an array, a bare string, and one hundred nested brackets. Each
// is refused with kPaquetInvalide and leaves "a" as it was.
TEST_F(PaquetSyncTest, UnPaquetIllisibleNeChangeRien) {
  enregistrer({{"id", "a"}, {"quantite", 1}});
  for (const std::string& texte :
       {std::string("pas du json"), std::string("[1,2]"), std::string("\"texte\""), std::string(100, '[')})
    EXPECT_EQ(importerPaquet(magasin(), texte, "patron").message(), kPaquetInvalide) << texte;
  EXPECT_EQ(stockee("a")["quantite"], 1);
}

// The stored record is at version 2. A save based on version 1 is refused with kConflitVersion,
// while one based on 2 goes through and moves the record to 3. Base 0 is accepted for an id not
// yet stored.
TEST_F(PaquetSyncTest, UneSauvegardeSurUneVersionDepasseeEstRefusee) {
  enregistrer({{"id", "a"}, {"quantite", 1}});  // version 1, opened by the host's form
  enregistrer({{"id", "a"}, {"quantite", 2}});  // version 2, a phone meanwhile
  const auto refus = enregistrerSurVersion(magasin(), "table_1", {{"id", "a"}, {"quantite", 9}}, "patron", 1);
  EXPECT_EQ(refus.message(), kConflitVersion);
  EXPECT_EQ(stockee("a")["quantite"], 2);

  const auto ok = enregistrerSurVersion(magasin(), "table_1", {{"id", "a"}, {"quantite", 9}}, "patron", 2);
  ASSERT_TRUE(ok.ok()) << ok.message();
  EXPECT_EQ(ok.valeur()["version_enregistrement"], 3);
  EXPECT_TRUE(
      enregistrerSurVersion(magasin(), "table_1", {{"id", "neuve"}, {"quantite", 1}}, "patron", 0).ok());
}

// Local is at version 1 and remote at 3. Whichever side is chosen is written at max(1, 3) + 1 = 4.
// Both loop rounds give 4 because each round passes the same two records, not the stored one.
TEST_F(PaquetSyncTest, LaResolutionEcritLaVersionChoisieAuDessusDesDeux) {
  const Json local = enregistrer({{"id", "a"}, {"quantite", 1}});
  Json distant = local;
  distant["quantite"] = 7;
  distant["version_enregistrement"] = 3;
  // The clock moves on so that the resolution's modifie_le differs from the first save's.
  horloge_->avancer(1000);
  struct Cas {
    Choix choix;
    int quantite;
    const char* action;
    int version;
  };
  for (const Cas& c : {Cas{Choix::local, 1, "CONFLIT_RESOLU_LOCAL", 4},
                       Cas{Choix::distant, 7, "CONFLIT_RESOLU_DISTANT", 4}}) {
    const auto resolu = resoudreConflit(magasin(), "table_1", local, distant, c.choix, "patron");
    ASSERT_TRUE(resolu.ok()) << resolu.message();
    const Json fiche = stockee("a");
    EXPECT_EQ(fiche["quantite"], c.quantite);
    EXPECT_EQ(fiche["version_enregistrement"], c.version);
    EXPECT_EQ(fiche["modifie_le"], instantIso(horloge_->maintenantMs()));
    EXPECT_NE(fiche["op_uuid"], local["op_uuid"]);
    const auto entree = journalComplet().front();
    EXPECT_EQ(entree.action, c.action);
    EXPECT_EQ(entree.cible, "table_1:a");
    EXPECT_EQ(entree.details, "version=4");
  }
  // A resolution on the "comptes" table is refused.
  EXPECT_FALSE(resoudreConflit(magasin(), "comptes", local, distant, Choix::local, "patron").ok());
}

// No stored version may exceed 2^53 - 1, which the pages read back exactly: a package cannot bring
// one, and a resolution over the last version is refused rather than wrapping round.
TEST_F(PaquetSyncTest, AucuneVersionStockeeNeDepasse2Puissance53Moins1) {
  // This value is 2^53 - 1.
  constexpr std::int64_t max = 9'007'199'254'740'991;
  const auto importer = [&](const Json& version) {
    const Json paquet = {{"version_format", 1},
                         {"tables", {{"table_1", {{{"id", "p"}, {"version_enregistrement", version}}}}}}};
    return importerPaquet(magasin(), paquet.dump(), "patron");
  };
  // The four refused values are one above the cap, a huge double, a negative number and a string.
  // Each leaves no record "p" behind.
  for (const Json& version : {Json(max + 1), Json(1e300), Json(-1), Json("3")}) {
    SCOPED_TRACE(version.dump());
    const auto refus = importer(version);
    ASSERT_FALSE(refus.ok());
    EXPECT_EQ(refus.message(), "Version invalide : un nombre entier de 0 à 9007199254740991 est attendu.");
    EXPECT_EQ(stockee("p"), Json());
  }
  ASSERT_TRUE(importer(max).ok());
  EXPECT_EQ(stockee("p")["version_enregistrement"], max);

  const Json distant = stockee("p");
  // Resolving over the cap would need version max + 1, so it is refused. A plain save is refused
  // with the same sentence, and the stored version stays at max.
  const auto resolu = resoudreConflit(magasin(), "table_1", distant, distant, Choix::local, "patron");
  ASSERT_FALSE(resolu.ok());
  EXPECT_EQ(resolu.message(), "Cette fiche a atteint sa dernière version possible : enregistrement refusé.");
  const auto enregistre = magasin().enregistrerFiche("table_1", {{"id", "p"}, {"quantite", 2}}, "patron");
  ASSERT_FALSE(enregistre.ok());
  EXPECT_EQ(enregistre.message(), resolu.message());
  EXPECT_EQ(stockee("p")["version_enregistrement"], max);
}

}  // namespace
}  // namespace velorin::sync
