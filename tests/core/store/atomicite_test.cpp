/*
 * Checks that store writes are all-or-nothing. panneSur installs SQLite triggers that abort every
 * insert or update on one table, an operation is run against that, and the snapshot taken by etat
 * before must equal the one taken after. It also shows that example generation stopped by such a
 * failure writes no journal entry. It then shows that a transaction made of several Ecriture steps
 * is undone as a whole when one step is refused.
 */
#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

class AtomiciteTest : public MagasinTest {
 protected:
  // Makes every write of `table` fail inside SQLite, as a full disk would.
  void panneSur(const std::string& table) {
    // One trigger for INSERT and one for UPDATE, each named after the table so the test can drop
    // them again; RAISE(ABORT) fails the statement that fired it.
    sqlBrut("CREATE TRIGGER panne_i_" + table + " BEFORE INSERT ON " + table +
            " BEGIN SELECT RAISE(ABORT, 'panne'); END;" + "CREATE TRIGGER panne_u_" + table +
            " BEFORE UPDATE ON " + table + " BEGIN SELECT RAISE(ABORT, 'panne'); END;");
  }
  // Joins everything an interrupted write could leave behind into one string: table_1's JSON, the
  // tombstone list and the journal's entry count.
  std::string etat() {
    return magasin().lireTableJson("table_1").valeur() + magasin().lireTombstones().valeur().dump() +
           std::to_string(magasin().verifierJournal().valeur().total);
  }
};

TEST_F(AtomiciteTest, UnePanneDansLEcritureOuLaSuppressionNeLaisseAucuneTrace) {
  struct Cas {
    const char* nom;
    const char* tableEnPanne;
    std::function<bool(Magasin&)> operation;
  };
  // The tombstone cases break the meta table, so they rely on tombstones being stored there.
  const std::vector<Cas> cas = {
      {"création, journal en panne", "journal",
       [](Magasin& m) {
         return m.enregistrerFiche("table_1", {{"id", "sup"}}, "u").ok();
       }},
      {"création, tombstones en panne", "meta",
       [](Magasin& m) {
         return m.enregistrerFiche("table_1", {{"id", "sup"}}, "u").ok();
       }},
      {"modification, journal en panne", "journal",
       [](Magasin& m) {
         return m.enregistrerFiche("table_1", {{"id", "gardee"}, {"code", "B"}}, "u").ok();
       }},
      {"suppression, journal en panne", "journal",
       [](Magasin& m) { return m.supprimerFiches("table_1", {"gardee"}, "u").ok(); }},
      {"suppression, tombstones en panne", "meta",
       [](Magasin& m) { return m.supprimerFiches("table_1", {"gardee"}, "u").ok(); }},
      {"réception de tombstones, journal en panne", "journal",
       [](Magasin& m) {
         return m.appliquerTombstones(Json::array({{{"table", "table_1"}, {"id", "gardee"}}}), "u").ok();
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Every case starts from the same state: a kept record, and a record "sup" created then
    // deleted so that one tombstone exists; creating "sup" again therefore has that tombstone to
    // change.
    sqlBrut("DELETE FROM table_1; DELETE FROM meta; DELETE FROM journal;");
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "gardee"}, {"code", "A"}}, "u").ok());
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "sup"}}, "u").ok());
    ASSERT_TRUE(magasin().supprimerFiches("table_1", {"sup"}, "u").ok());
    const std::string avant = etat();
    panneSur(c.tableEnPanne);
    EXPECT_FALSE(c.operation(magasin()));
    // The triggers are dropped before the next case, whose setup inserts into the same tables.
    sqlBrut(std::string("DROP TRIGGER panne_i_") + c.tableEnPanne + "; DROP TRIGGER panne_u_" +
            c.tableEnPanne);
    EXPECT_EQ(etat(), avant);
    // A partly written entry would also break the journal's chain, so the chain is verified as
    // well as the count.
    EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
  }
}

TEST_F(AtomiciteTest, GenerationSArreteALaPremierePanneSansJournal) {
  // With table_3 blocked, table_2 keeps its three examples, table_4 gets none, and no journal
  // entry is written, so generation stops at the failing table without undoing earlier tables.
  panneSur("table_3");
  const auto generes = magasin().genererExemples("u");
  ASSERT_FALSE(generes.ok());
  EXPECT_EQ(magasin().verifierJournal().valeur().total, 0);
  EXPECT_EQ(Json::parse(magasin().lireTableJson("table_2").valeur()).size(), 3u);
  EXPECT_EQ(Json::parse(magasin().lireTableJson("table_4").valeur()).size(), 0u);
}

TEST_F(AtomiciteTest, UneTransactionComposeeEstToutOuRien) {
  // Three steps in one transaction; returning the first failing result ends the transaction as a
  // failure.
  const auto initialisation = [&](const std::string& identifiant) {
    return magasin().transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
      if (auto r = e.ecrireEnregistrement(TableSimple::comptes,
                                          {{"id", "id-" + identifiant}, {"identifiant", identifiant}});
          !r)
        return r;
      if (auto r = e.ecrireValeur(TableCles::parametres, "structure", {{"nom", identifiant}}); !r) return r;
      if (auto r = e.journaliser(identifiant, "INITIALISATION", "appareil_maitre", identifiant); !r)
        return r.echec();
      return Rien{};
    });
  };
  ASSERT_TRUE(initialisation("Marc").ok());
  // Same identifiant but for case: refused, and the settings written before it in the same transaction are
  // undone.
  const auto refusee = initialisation("marc");
  ASSERT_FALSE(refusee.ok());
  EXPECT_EQ(refusee.message(), "Cet identifiant existe déjà sur cet appareil.");
  // Settings, accounts and journal all still hold only what the first initialisation wrote.
  EXPECT_EQ(magasin().lireValeur(TableCles::parametres, "structure").valeur(), Json({{"nom", "Marc"}}));
  EXPECT_EQ(magasin().listerEnregistrements(TableSimple::comptes).valeur().size(), 1u);
  EXPECT_EQ(magasin().verifierJournal().valeur().total, 1);
  // Rewriting the same account is an update, not a duplicate.
  EXPECT_TRUE(magasin()
                  .ecrireEnregistrement(TableSimple::comptes,
                                        {{"id", "id-Marc"}, {"identifiant", "Marc"}, {"actif", false}})
                  .ok());
  // The rewrite took effect on the stored account.
  EXPECT_EQ((*magasin().lireEnregistrement(TableSimple::comptes, "id-Marc").valeur())["actif"], false);
  // A key that was never written reads back as an empty result rather than a failure.
  EXPECT_FALSE(magasin().lireValeur(TableCles::meta, "invitations_equipe").valeur());
}

}  // namespace
}  // namespace velorin::tests
