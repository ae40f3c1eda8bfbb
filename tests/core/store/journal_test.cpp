/*
 * Tests the store's audit journal, in which each entry carries the digest of the entry before it
 * and verifierJournal reports whether the chain holds, how many rows it read and the write
 * position of the first break. The fixture writes entries through the store, then alters the
 * SQLite file directly with sqlBrut and checks which position the report flags. Further tests
 * cover the chaining text against shared vectors, the refusal of U+0000 in every written text,
 * entries stored with U+0000, clocks that repeat or go back, reopening, and the newest-first read
 * of recent entries.
 */
#include <functional>

#include "core/common/caractere_nul.hpp"
#include "tests/core/store/magasin_de_test.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::tests {
namespace {

class JournalTest : public MagasinTest {
 protected:
  // Ten entries, one millisecond apart.
  void ecrireDix() {
    // Each entry gets a distinct timestamp because the clock moves one millisecond after each
    // write; a failed ASSERT_TRUE here returns only from this helper, so the calling test goes on.
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(
          magasin().journaliser("marc", "MAJ_PARAMETRES", "structure", "n=" + std::to_string(i)).ok());
      horloge_->avancer(1);
    }
  }
  // Calls valeur() directly, so the verification itself must succeed; only its report may say the
  // chain is broken.
  BilanJournal bilan() { return magasin().verifierJournal().valeur(); }
  // Entry at write position k (0-based) in the SQLite file.
  static std::string ligne(int k) {
    // The subquery counts the rows present when the statement runs, so k = 4 yields the seq of the
    // fifth row in seq order even when the seq values have gaps.
    return "(SELECT seq FROM journal ORDER BY seq LIMIT 1 OFFSET " + std::to_string(k) + ")";
  }
};

TEST_F(JournalTest, VideEstIntactAvecZeroEntree) {
  const BilanJournal b = bilan();
  EXPECT_TRUE(b.intact);
  EXPECT_EQ(b.total, 0);
  EXPECT_FALSE(b.anomalieIndex);
  // The serialized report leaves out anomalieIndex when there is no anomaly, and the keys come out
  // in alphabetical order.
  EXPECT_EQ(Json(b).dump(), R"({"intact":true,"total":0})");
}

TEST_F(JournalTest, EntreesChaineesEtEmpreintesVerifiables) {
  const auto premiere = magasin().journaliser("marc", "INITIALISATION", "appareil_maitre", "Élec Pro | SARL");
  const auto seconde = magasin().journaliser("marc", "AJOUT_COLLABORATEUR", "awa", "operateur");
  ASSERT_TRUE(premiere.ok() && seconde.ok());
  EXPECT_EQ(premiere.valeur().hash_precedent, std::string(64, '0'));
  // The second entry's previous digest is exactly the first entry's own digest; that link is what
  // the check walks.
  EXPECT_EQ(seconde.valeur().hash_precedent, premiere.valeur().hash_courant);
  EXPECT_TRUE(bilan().intact);
}

// Any other implementation of the chain (the phones' one) runs the same vectors.
TEST(EmpreinteJournal, VecteursConnus) {
  const Json v = vecteurs("journal.json");
  std::string precedent = kHashInitial;
  // The cases must be listed in chain order, because each one is checked against the digest of the
  // case before it, starting from kHashInitial.
  for (const Json& cas : v.at("cas")) {
    const auto texte = [&cas](const char* cle) { return cas.at(cle).get<std::string>(); };
    // The id and the stored digest are left empty, yet the computed digest must equal the expected
    // one, so neither enters the hashed text.
    const EntreeJournal e{"",
                          texte("horodatage"),
                          texte("utilisateur"),
                          texte("action"),
                          texte("cible"),
                          texte("details"),
                          texte("hash_precedent"),
                          ""};
    SCOPED_TRACE(e.action);
    EXPECT_EQ(e.hash_precedent, precedent);
    // Checking the chained text and the digest separately shows whether a mismatch comes from
    // building the text or from hashing it.
    EXPECT_EQ(texteChaine(e), texte("texte"));
    EXPECT_EQ(empreinteEntree(e), texte("hash_courant"));
    precedent = texte("hash_courant");
  }
}

TEST_F(JournalTest, UneAlterationASuppressionOuInsertionEstSignaleeASaPosition) {
  struct Cas {
    const char* nom;
    std::string sql;
    bool intact;
    std::int64_t index;
    std::int64_t total;
  };
  // Deleting the last row stays intact with 9 because no later entry points at it. Deleting
  // position 6 flags 6, the former seventh row, whose link now misses its predecessor. The
  // insertion moves every seq after the third row up by 100, then copies that row at seq + 1: the
  // copy, at position 3, links to row 1 rather than row 2, so it is flagged and the total is 11.
  // Changing only the id stays intact because the id is not hashed.
  const std::vector<Cas> cas = {
      {"details modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.details', 'n=9x') WHERE seq = " + ligne(4), false,
       4, 10},
      {"utilisateur modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.utilisateur', 'Marc') WHERE seq = " + ligne(0),
       false, 0, 10},
      {"horodatage modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.horodatage', '2020-01-01T00:00:00.000Z') WHERE seq "
       "= " +
           ligne(7),
       false, 7, 10},
      {"hash_precedent modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.hash_precedent', '" + std::string(64, 'a') +
           "') WHERE seq = " + ligne(3),
       false, 3, 10},
      {"hash_courant modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.hash_courant', '" + std::string(64, 'b') +
           "') WHERE seq = " + ligne(9),
       false, 9, 10},
      {"id modifié",
       "UPDATE journal SET donnees = json_set(donnees, '$.id', 'autre') WHERE seq = " + ligne(5), true, 0,
       10},
      {"clés doublées après les vraies",
       "UPDATE journal SET donnees = rtrim(donnees, '}') || "
       "',\"utilisateur\":\"Mallory\",\"action\":\"SUPPRESSION_GROUPEE\"}' WHERE seq = " +
           ligne(5),
       false, 5, 10},
      {"octet qui n'est pas de l'UTF-8",
       "UPDATE journal SET donnees = replace(donnees, '\"details\":\"', '\"details\":\"' || CAST(X'9B' AS "
       "TEXT)) WHERE seq = " +
           ligne(1),
       false, 1, 10},
      {"champ ajouté",
       "UPDATE journal SET donnees = json_set(donnees, '$.note', 'x') WHERE seq = " + ligne(2), false, 2, 10},
      {"ligne qui n'est pas un objet JSON", "UPDATE journal SET donnees = '[]' WHERE seq = " + ligne(8),
       false, 8, 10},
      {"entrée du milieu supprimée", "DELETE FROM journal WHERE seq = " + ligne(6), false, 6, 9},
      {"dernière entrée supprimée", "DELETE FROM journal WHERE seq = " + ligne(9), true, 0, 9},
      {"entrée insérée",
       "UPDATE journal SET seq = seq + 100 WHERE seq > " + ligne(2) +
           "; INSERT INTO journal (seq, id, donnees) SELECT seq + 1, 'faux', donnees FROM journal WHERE seq "
           "= " +
           ligne(2),
       false, 3, 11},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case starts from an empty journal and a freshly written ten-entry chain, so one
    // alteration does not leak into the next case.
    sqlBrut("DELETE FROM journal");
    ecrireDix();
    // The intact baseline ensures that any anomaly that follows comes from this case's SQL alone.
    ASSERT_TRUE(bilan().intact);
    sqlBrut(c.sql);
    const BilanJournal b = bilan();
    EXPECT_EQ(b.intact, c.intact);
    EXPECT_EQ(b.total, c.total);
    // An intact report carries no anomaly index, so the index is compared only for the broken
    // cases.
    if (!c.intact) {
      EXPECT_EQ(b.anomalieIndex, c.index);
    }
  }
}

// The refusal an operation answered, or "" when it succeeded.
template <typename T>
std::string refusDe(const Resultat<T>& resultat) {
  return resultat.ok() ? "" : resultat.message();
}

// Every text the store writes passes one check: an attempt carrying U+0000 writes nothing at all,
// and the chain stays intact.
TEST_F(JournalTest, UnTexteAvecUPlus0000EstRefuseSansRienEcrire) {
  // The explicit length of 3 keeps the bytes after U+0000; building the string from the literal
  // alone would stop at the nul and give "x".
  const std::string nul("x\0y", 3);
  ecrireDix();
  const struct {
    const char* nom;
    std::function<std::string()> ecrire;
  } cas[] = {
      {"id de fiche",
       [&] {
         return refusDe(magasin().enregistrerFiche("table_1", {{"id", nul}}, "marc"));
       }},
      {"valeur de fiche",
       [&] {
         return refusDe(magasin().enregistrerFiche("table_1", {{"code", nul}}, "marc"));
       }},
      {"nom de membre de fiche",
       [&] {
         return refusDe(magasin().enregistrerFiche("table_1", {{nul, 1}}, "marc"));
       }},
      {"utilisateur du journal", [&] { return refusDe(magasin().journaliser(nul, "A", "c", "d")); }},
      {"détails du journal", [&] { return refusDe(magasin().journaliser("marc", "A", "c", nul)); }},
      {"identifiant de compte",
       [&] {
         return refusDe(
             magasin().ecrireEnregistrement(TableSimple::comptes, {{"id", "c"}, {"identifiant", nul}}));
       }},
      {"paramètre",
       [&] {
         return refusDe(magasin().ecrireValeur(TableCles::parametres, "structure", {{"nom", nul}}));
       }},
      {"suppression d'un id", [&] { return refusDe(magasin().supprimerFiches("table_1", {nul}, "marc")); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(c.ecrire(), kRefusCaractereNul);
    // After every refused attempt the journal still has exactly the ten entries from the start, so
    // a refusal adds no journal entry.
    EXPECT_EQ(Json(bilan()).dump(), R"({"intact":true,"total":10})");
  }
  // Neither the record writes nor the account write left a row behind.
  EXPECT_EQ(magasin().lireTableJson("table_1").valeur(), "[]");
  EXPECT_FALSE(magasin().lireEnregistrement(TableSimple::comptes, "c").valeur());
}

// The check reads each row as the journal screen does: a text SQLite's JSON functions would read
// short (an entry stored before U+0000 was refused) still verifies when its digest is right.
TEST_F(JournalTest, UneEntreeStockeeAvecUPlus0000SeVerifieCommeElleEstEcrite) {
  ecrireDix();
  // The user and the target carry U+0000, and the previous digest is the newest entry's digest, so
  // this row continues the ten-entry chain.
  EntreeJournal entree{"ancienne",
                       "2026-12-10T08:21:52.123Z",
                       std::string("Tecno\0", 6),
                       "REVOCATION_APPAREIL_WIFI",
                       std::string("x\0y", 3),
                       "",
                       journalComplet().front().hash_courant,
                       ""};
  entree.hash_courant = empreinteEntree(entree);
  sqlBrut("INSERT INTO journal (id, donnees) VALUES ('ancienne', '" + Json(entree).dump() + "')");
  EXPECT_EQ(Json(bilan()).dump(), R"({"intact":true,"total":11})");
  // A new write chains onto the inserted row, reading the row's digest with its full text.
  ASSERT_TRUE(magasin().journaliser("marc", "APRES", "c", "").ok());
  EXPECT_EQ(Json(bilan()).dump(), R"({"intact":true,"total":12})");
  // Its digest changed by one byte of the text after U+0000 is still an anomaly.
  sqlBrut("UPDATE journal SET donnees = replace(donnees, 'u0000y', 'u0000z') WHERE id = 'ancienne'");
  // Position 10 is the inserted row, the eleventh written, whose text no longer matches its
  // digest.
  EXPECT_EQ(Json(bilan()).dump(), R"({"anomalieIndex":10,"intact":false,"total":12})");
}

TEST_F(JournalTest, MemeMillisecondeEtHorlogeQuiReculeRestentIntacts) {
  // All fifty entries share one millisecond, so the chain order cannot come from timestamps.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(magasin().journaliser("marc", "A", "c", std::to_string(i)).ok());
  horloge_->avancer(-3'600'000);  // the clock goes back one hour
  ASSERT_TRUE(magasin().journaliser("marc", "APRES_RECUL", "c", "").ok());
  const BilanJournal b = bilan();
  EXPECT_TRUE(b.intact);
  EXPECT_EQ(b.total, 51);
  // The latest written comes first even though its instant is the oldest.
  EXPECT_EQ(journalComplet().front().action, "APRES_RECUL");
  // The chain survives reopening the store.
  rouvrir();
  // After reopening, the new entry must link to the last entry written, not to the entry with the
  // latest timestamp.
  ASSERT_TRUE(magasin().journaliser("marc", "B", "c", "").ok());
  EXPECT_TRUE(bilan().intact);
}

TEST_F(JournalTest, QuatreVingtsPlusRecentesDuPlusRecentAuPlusAncien) {
  for (int i = 0; i < 85; ++i) {
    ASSERT_TRUE(magasin().journaliser("marc", "A", "c", std::to_string(i)).ok());
    horloge_->avancer(1);
  }
  const auto entrees = journalComplet();
  // Of 85 entries, only the 80 newest are returned, newest first, so they run from details "84"
  // down to "5" (85 − 80).
  ASSERT_EQ(entrees.size(), 80u);
  EXPECT_EQ(entrees.front().details, "84");
  EXPECT_EQ(entrees.back().details, "5");
  // In this newest-first order, each entry's previous digest is the digest of the entry that
  // follows it in the list.
  EXPECT_EQ(entrees[0].hash_precedent, entrees[1].hash_courant);
}

}  // namespace
}  // namespace velorin::tests
