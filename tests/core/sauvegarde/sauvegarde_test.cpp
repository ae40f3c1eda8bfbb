/*
 * Tests the encrypted backup: export to an envelope of version, algorithm, key derivation, rounds,
 * salt, iv and ciphertext written as two-space JSON. Decryption with the phrase and restore of the
 * listed tables and structure setting into the store, with one journal entry, are tested too. The
 * fixture builds on MagasinTest and adds snapshots of the store, either through its API (etat) or
 * straight from the SQLite file (lignesBrutes). With these a test can prove what a restore changed
 * or left alone. Other helpers join an export's pieces into one string, restore the same text from
 * memory and from disk, and wrap any plaintext in a valid envelope.
 */
#include "core/sauvegarde/sauvegarde.hpp"

#include <sqlite3.h>

#include <fstream>

#include "core/common/chemin_utf8.hpp"
#include "core/parametres/structure.hpp"
#include "tests/core/store/magasin_de_test.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::tests {
namespace {

using namespace velorin::sauvegarde;

// Enough rounds to exercise the derivation, few enough for a quick suite.
constexpr std::int64_t kIterationsTest = 1000;
constexpr const char* kPhrase = "phrase du patron";

// Replaces the first occurrence; the text must contain ancien, else replace throws
// std::out_of_range.
std::string remplacerPremier(std::string texte, std::string_view ancien, std::string_view nouveau) {
  return texte.replace(texte.find(ancien), ancien.size(), nouveau);
}

// Fixture over the test store; magasin(), fichier(), dossier_, sqlBrut and journalComplet come
// from MagasinTest.
class SauvegardeTest : public MagasinTest {
 protected:
  // Parses the table's stored JSON; valeur() assumes the read succeeded.
  Json table(const std::string& nom) { return Json::parse(magasin().lireTableJson(nom).valeur()); }
  std::optional<Json> structureStockee() {
    return magasin().lireValeur(TableCles::parametres, "structure").valeur();
  }
  // Everything a restore may change or must leave alone.
  std::string etat() {
    // Joins tables 1 to 5, the structure (null when absent), the journal's entry count and the
    // accounts, so one string equality compares all of them.
    std::string texte;
    for (int n = 1; n <= 5; ++n) texte += magasin().lireTableJson("table_" + std::to_string(n)).valeur();
    return texte + structureStockee().value_or(nullptr).dump() +
           std::to_string(magasin().verifierJournal().valeur().total) +
           Json(magasin().listerEnregistrements(TableSimple::comptes).valeur()).dump();
  }
  // Stores a structure, two table_1 records, the generated examples and one account, asserting
  // each step.
  void remplir() {
    ASSERT_TRUE(
        magasin().ecrireValeur(TableCles::parametres, "structure", {{"nomOrganisme", "Lumière SARL"}}).ok());
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "f1"}, {"code", "A"}}, "u").ok());
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "f2"}, {"code", "B"}}, "u", true).ok());
    ASSERT_TRUE(magasin().genererExemples("u").ok());
    ASSERT_TRUE(
        magasin().ecrireEnregistrement(TableSimple::comptes, {{"id", "c1"}, {"identifiant", "patron"}}).ok());
  }
  // Every row of every table but the journal, in rowid order, with the schema: what a restore
  // leaves behind down to the row numbers and the data revision, read past the store.
  std::string lignesBrutes() {
    // Opens the store's file read-only with SQLite directly, so rows are seen as stored, not
    // through the store's API.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(fichier().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string texte;
    // Appends each row as its column texts, each followed by |, with NULL for SQL null and one
    // line per row.
    const auto lire = [&](const std::string& sql) {
      sqlite3_stmt* stmt = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          const auto* valeur = sqlite3_column_text(stmt, c);
          texte += valeur ? reinterpret_cast<const char*>(valeur) : "NULL";
          texte += '|';
        }
        texte += '\n';
      }
      sqlite3_finalize(stmt);
    };
    // The schema comes first, so a restore that drops, adds or alters any table or index also
    // changes the text.
    lire("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    // The journal is left out because a restore adds an entry there; its count and integrity are
    // checked apart.
    sqlite3_prepare_v2(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name != 'journal' ORDER BY name", -1,
        &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const std::string& t : tables) {
      texte += "== " + t + "\n";
      // Ordering by rowid exposes the row numbers, which show where a rewritten record lands.
      lire("SELECT rowid, * FROM \"" + t + "\" ORDER BY rowid");
    }
    sqlite3_close(db);
    return texte;
  }
  // The whole text an export writes.
  Resultat<std::string> exporter(Magasin& magasin, std::string_view phrase, std::int64_t instantMs,
                                 std::int64_t iterations = kIterationsSauvegarde) {
    // A failed preparation is returned as it is; otherwise ecrire passes each piece to the
    // callback, which joins them into the full text.
    auto pret = preparerExport(magasin, phrase, instantMs, iterations);
    if (!pret) return pret.echec();
    std::string texte;
    EXPECT_TRUE(pret.valeur().ecrire([&texte](std::string_view morceau) { texte += morceau; }));
    return texte;
  }
  // The same restore from the text in memory and from a file on disk, in turn.
  std::vector<Resultat<BilanRestauration>> restaurerDesDeuxFacons(const std::string& texte,
                                                                  std::string_view phrase) {
    // The text is written to disk first so both restores read the same bytes; the results come
    // back memory first, then file.
    const auto chemin = dossier_.chemin() / "recue.tavrix.json";
    std::ofstream(chemin, std::ios::binary) << texte;
    return {restaurer(magasin(), "patron", texte, phrase),
            restaurerFichier(magasin(), "patron", chemin, phrase)};
  }
  // A file of ours around any plaintext, as another program could have written it.
  static std::string fichierAutour(const std::string& clair, const std::string& phrase = kPhrase) {
    // A fixed salt of sixteen 1s and an iv of twelve 2s, with kIterationsTest rounds, give a valid
    // envelope for any plaintext, even one the store would never export. valeur() assumes
    // encryption succeeds.
    auto enveloppe = chiffrer(clair, phrase, std::vector<unsigned char>(16, 1),
                              std::vector<unsigned char>(12, 2), kIterationsTest);
    return ecrireEnveloppe(enveloppe.valeur());
  }
};

TEST_F(SauvegardeTest, FichiersChiffresAilleursSeLisentEtSeRefont) {
  // Each vector must decrypt to its plaintext. Encrypting that plaintext again with the file's own
  // salt, iv and rounds must give the same ciphertext bytes.
  const Json vecteur = vecteurs("sauvegarde.json");
  for (const Json& cas : vecteur["cas"]) {
    SCOPED_TRACE(cas["phrase"].get<std::string>());
    const Json& fichier = cas["fichier"];
    auto enveloppe = lireEnveloppe(fichier.dump());
    ASSERT_TRUE(enveloppe.ok());
    EXPECT_EQ(dechiffrer(enveloppe.valeur(), cas["phrase"].get<std::string>()).valeur(), cas["clair"]);
    auto refait = chiffrer(cas["clair"].get<std::string>(), cas["phrase"].get<std::string>(),
                           fichier["sel"].get<std::vector<unsigned char>>(),
                           fichier["iv"].get<std::vector<unsigned char>>(), enveloppe.valeur().iterations);
    EXPECT_EQ(Json(refait.valeur().donnees), fichier["donnees"]);
  }
}

// Far past the pieces the cipher and the writer work in: the text is still exactly a two-space
// JSON writer's, and its bytes still decrypt to the content.
TEST_F(SauvegardeTest, UnGrandContenuSEcritParMorceauxAuFormatExact) {
  std::string clair = "{\"table_1\":[";
  for (int i = 0; i < 16000; ++i)
    clair += (i ? "," : "") + Json{{"id", std::to_string(i)}, {"code", "Câble"}}.dump();
  clair += "]}";
  const std::string texte = fichierAutour(clair);
  // 3u << 20 is 3 145 728 bytes; each ciphertext byte is written as a number on its own indented
  // line, so the file is many times the plaintext.
  ASSERT_GT(texte.size(), 3u << 20);
  // Reparsing with key order kept and dumping with two spaces must give the same bytes: the exact
  // layout, not merely equal values.
  EXPECT_EQ(texte, nlohmann::ordered_json::parse(texte).dump(2));
  EXPECT_EQ(dechiffrer(lireEnveloppe(texte).valeur(), kPhrase).valeur(), clair);
}

TEST_F(SauvegardeTest, UnFichierChiffreAilleursSeRestaure) {
  // Records in table_1, table_2 and table_4 before the restore show which tables the file replaces
  // and which it leaves.
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "recente"}}, "u").ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_2", {{"id", "b1"}}, "u").ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_4", {{"id", "d1"}}, "u").ok());
  const Json vecteur = vecteurs("sauvegarde.json");
  const Json& cas = vecteur["cas"][0];
  const Json contenu = Json::parse(cas["clair"].get<std::string>());

  // Keys of its own, nested, are no concern of ours.
  Json fichier = cas["fichier"];
  // The unknown key holds a nested sel set to null, which must not be taken for the envelope's
  // salt.
  fichier["commentaire"] = {{"par", Json::array({1, {{"sel", nullptr}}})}};
  auto bilan = restaurer(magasin(), "patron", fichier.dump(2), cas["phrase"].get<std::string>());
  ASSERT_TRUE(bilan.ok()) << bilan.message();
  EXPECT_EQ(bilan.valeur().tables, 2);
  EXPECT_EQ(bilan.valeur().fiches, 2);
  EXPECT_EQ(bilan.valeur().structure["nomOrganisme"], "Électricité Moka");
  EXPECT_EQ(bilan.valeur().structure["villeSignature"], "Brazzaville");  // a default laid under it
  // Records as they were, no new stamps; a table present but empty ends empty; one absent stays.
  EXPECT_EQ(table("table_1"), contenu["table_1"]);
  EXPECT_EQ(table("table_2"), Json::array());
  EXPECT_EQ(table("table_4").size(), 1u);
  EXPECT_EQ(structureStockee(), contenu["structure"]);
  // Restored records leave no tombstones behind.
  EXPECT_TRUE(magasin().lireTombstones().valeur().empty());
  const auto entree = journalComplet().front();
  EXPECT_EQ(entree.action, "RESTAURATION_SAUVEGARDE");
  EXPECT_EQ(entree.utilisateur, "patron");
  EXPECT_EQ(entree.cible, "base_locale");
  // The details carry the two counts from the summary.
  EXPECT_EQ(entree.details, "tables=2;lignes=2");
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

// Down to the row: each listed record stored as the store writes it (the last of a repeated id in
// the place of the first), the data revision counting every row removed and written, the rest
// of the store and its schema untouched.
TEST_F(SauvegardeTest, LaRestaurationLaisseExactementLeMagasinAttendu) {
  // A table_3 record is deleted, so the untouched table_3 is not in its generated state.
  remplir();
  ASSERT_TRUE(magasin().supprimerFiches("table_3", {table("table_3")[0]["id"].get<std::string>()}, "u").ok());
  // table_4 is not a list and inconnue is unknown, so neither counts. The repeated id a and the
  // numeric id 7 still count as records, which gives 2 tables and 4 records.
  const std::string contenu = R"({"application":"com.tavrix.velorin",
    "table_1": [
      {"code":"Câble","est_formation":false,"id":"a","prix":1000,"quantite":2,"total":2000},
      { "prix" : 5 , "id" : "b", "note":"\u00e9t\u00e9 \/ \"x\"\t", "remise": 1.50, "poids": 1e2,
        "lignes": [ {"z":1,"a":[true,null,-0,1E+2]} ] },
      {"id":"a","code":"remplacé"},
      {"id":7,"code":"id numérique","grand":18446744073709551615,"negatif":-9223372036854775808}
    ],
    "table_2": [],
    "table_4": "pas une liste",
    "inconnue": {"x":[1,2,{"y":null}]},
    "structure": {"nomOrganisme":"Restaurée"}
  })";
  const std::string avant = lignesBrutes();
  const std::int64_t revisionAvant = magasin().revisionDonnees().valeur();
  const std::int64_t entreesAvant = magasin().verifierJournal().valeur().total;
  // Rows the restore removes: all of table_1 and table_2 as they stood.
  const std::size_t retirees = table("table_1").size() + table("table_2").size();

  auto bilan = restaurer(magasin(), "patron", fichierAutour(contenu), kPhrase);
  ASSERT_TRUE(bilan.ok()) << bilan.message();
  EXPECT_EQ(bilan.valeur().tables, 2);
  EXPECT_EQ(bilan.valeur().fiches, 4);

  // The expected file: the one before, with the rows a restore must change put by hand.
  std::string attendu = avant;
  const auto remplacerTable = [&](const std::string& nom, const std::string& lignes) {
    // The section starts after the header "== nom\n", three characters plus the name plus one, and
    // ends at the next header.
    const auto debut = attendu.find("== " + nom + "\n") + nom.size() + 4;
    const auto fin = attendu.find("== ", debut);
    attendu.replace(debut, fin - debut, lignes);
  };
  // Rowids restart at 1, and a is row 1 with the later record's content. b's numbers and escapes
  // come out normalised (-0 as 0, 1E+2 as 100.0, 1.50 as 1.5) with keys sorted, and 7 keeps its
  // full-range integers.
  remplacerTable("table_1",
                 "1|a|{\"code\":\"remplacé\",\"id\":\"a\"}|NULL|NULL|NULL|remplacé|NULL|NULL|\n"
                 "2|b|{\"id\":\"b\",\"lignes\":[{\"a\":[true,null,0,100.0],\"z\":1}],\"note\":\"été / "
                 "\\\"x\\\"\\t\",\"poids\":100.0,\"prix\":5,\"remise\":1.5}|NULL|NULL|NULL|NULL|NULL|NULL|\n"
                 "3|7|{\"code\":\"id numérique\",\"grand\":18446744073709551615,\"id\":7,\"negatif\":"
                 "-9223372036854775808}|NULL|NULL|NULL|id numérique|NULL|NULL|\n");
  remplacerTable("table_2", "");
  // The structure row of the parameters holds exactly the file's value.
  const auto structure = attendu.find("structure|{");
  attendu.replace(structure, attendu.find('\n', structure) - structure,
                  "structure|{\"cle\":\"structure\",\"valeur\":{\"nomOrganisme\":\"Restaurée\"}}|");
  // The revision grows by one per removed row, one per written record (the repeated a included)
  // and one more. With revisionAvant 10 and 3 rows removed it would read 18.
  const std::string revision = "1|" + std::to_string(revisionAvant) + "|";
  attendu.replace(attendu.find(revision, attendu.find("== revision_donnees")), revision.size(),
                  "1|" + std::to_string(revisionAvant + static_cast<std::int64_t>(retirees) + 4 + 1) + "|");
  EXPECT_EQ(lignesBrutes(), attendu);

  // One journal entry only, however many rows changed.
  EXPECT_EQ(magasin().verifierJournal().valeur().total, entreesAvant + 1);
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
  EXPECT_EQ(journalComplet().front().details, "tables=2;lignes=4");
  // The revision keeps counting the changes made after it.
  ASSERT_TRUE(magasin().enregistrerFiche("table_2", {{"id", "nouvelle"}}, "u").ok());
  // One more than right after the restore, for the new record.
  EXPECT_EQ(magasin().revisionDonnees().valeur(), revisionAvant + static_cast<std::int64_t>(retirees) + 6);
}

// Hundreds of records go in by one statement: an id repeated within a statement, in a later one or
// among the last rows still takes the place of its first row, with the last record's content.
TEST_F(SauvegardeTest, UnIdRepeteGardeSaPlaceQuelQueSoitSonLot) {
  Json lignes = Json::array();
  // Ids f0 to f499 come first, then f0 to f199 again. f3 comes at i = 3 and i = 503, so the fourth
  // row must hold n 503.
  for (int i = 0; i < 700; ++i) lignes.push_back({{"id", "f" + std::to_string(i % 500)}, {"n", i}});
  const std::int64_t revisionAvant = magasin().revisionDonnees().valeur();
  auto bilan = restaurer(magasin(), "patron", fichierAutour(Json{{"table_1", lignes}}.dump()), kPhrase);
  ASSERT_TRUE(bilan.ok()) << bilan.message();
  Json attendu = Json::array();
  for (int k = 0; k < 500; ++k)
    attendu.push_back({{"id", "f" + std::to_string(k)}, {"n", k < 200 ? k + 500 : k}});
  EXPECT_EQ(table("table_1"), attendu);
  // All 700 written records count, repeats included.
  EXPECT_EQ(magasin().revisionDonnees().valeur(), revisionAvant + 700);
}

// The key is derived ahead from the first lines; a file whose later keys say otherwise (the last
// of a repeated key counts) still opens with the key of what it says in full.
TEST_F(SauvegardeTest, DesPremieresLignesTrompeusesNeFaussentPasLaCle) {
  const std::string bon = fichierAutour(R"({"table_1":[{"id":"a"}]})");
  // Ordered parsing keeps the key order, so sansCle can drop one key and re-dump the rest in
  // place.
  const nlohmann::ordered_json fichier = nlohmann::ordered_json::parse(bon);
  const auto sansCle = [&](const char* cle) {
    nlohmann::ordered_json copie = fichier;
    copie.erase(cle);
    return copie.dump(2);
  };
  const auto ajouter = [](std::string texte, const std::string& suite) {
    // Inserts a key before the closing "\n}" of a two-space dump.
    return texte.insert(texte.size() - 2, ",\n  " + suite);
  };
  // In the first case the salt's first byte becomes 9 in the early lines and the true salt is
  // repeated at the end; the last counts, so the file must still open. In the second case the
  // rounds are given only after the ciphertext.
  const std::vector<std::pair<const char*, std::string>> cas = {
      {"sel répété après les données",
       ajouter(remplacerPremier(bon, "\"sel\": [\n    1,", "\"sel\": [\n    9,"),
               "\"sel\": " + fichier["sel"].dump())},
      {"iterations après les données", ajouter(sansCle("iterations"), "\"iterations\": 1000")},
  };
  for (const auto& [nom, texte] : cas) {
    SCOPED_TRACE(nom);
    auto bilan = restaurer(magasin(), "patron", texte, kPhrase);
    ASSERT_TRUE(bilan.ok()) << bilan.message();
    EXPECT_EQ(table("table_1"), Json::parse(R"([{"id":"a"}])"));
  }
}

TEST_F(SauvegardeTest, UnContenuSansStructureLaisseLesParametres) {
  ASSERT_TRUE(magasin().ecrireValeur(TableCles::parametres, "structure", {{"nomOrganisme", "Gardé"}}).ok());
  const Json vecteur = vecteurs("sauvegarde.json");
  const Json& cas = vecteur["cas"][1];  // iterations 0: read as 600 000
  auto bilan = restaurer(magasin(), "patron", cas["fichier"].dump(), cas["phrase"].get<std::string>());
  ASSERT_TRUE(bilan.ok()) << bilan.message();
  // With no structure in the content, the summary's structure is null and the stored setting
  // stays.
  EXPECT_TRUE(bilan.valeur().structure.is_null());
  EXPECT_EQ(structureStockee(), (Json{{"nomOrganisme", "Gardé"}}));
  EXPECT_EQ(table("table_3")[0]["code"], "Câble 3G2,5 — 100 m");
}

TEST_F(SauvegardeTest, ExportPuisRestaurationRamenentLesFichesEtGardentComptesEtJournal) {
  remplir();
  const Json avant = {table("table_1"), table("table_2"), table("table_5")};
  // The real count, once: what our files say and what a restore then reads.
  auto texte = exporter(magasin(), kPhrase, 1'765'612'800'123);
  ASSERT_TRUE(texte.ok()) << texte.message();
  const Json fichier = Json::parse(texte.valeur());
  // The export is byte for byte a two-space, order-keeping dump, and uses 600 000 rounds by
  // default.
  EXPECT_EQ(texte.valeur(), nlohmann::ordered_json::parse(texte.valeur()).dump(2));
  EXPECT_EQ(fichier["iterations"], 600000);
  EXPECT_TRUE(
      texte.valeur().starts_with("{\n  \"version\": 1,\n  \"algorithme\": \"AES-256-GCM\",\n  \"kdf\""));
  std::vector<std::string> cles;
  const auto dansLOrdre = nlohmann::ordered_json::parse(texte.valeur());
  for (const auto& [cle, valeur] : dansLOrdre.items()) cles.push_back(cle);
  // The envelope fields come in this sequence.
  EXPECT_EQ(cles,
            (std::vector<std::string>{"version", "algorithme", "kdf", "iterations", "sel", "iv", "donnees"}));
  EXPECT_EQ(fichier["algorithme"], "AES-256-GCM");
  EXPECT_EQ(fichier["kdf"], "PBKDF2-SHA-256");

  const Json contenu = Json::parse(dechiffrer(lireEnveloppe(texte.valeur()).valeur(), kPhrase).valeur());
  EXPECT_EQ(contenu["application"], "com.tavrix.velorin");
  // The export instant is written with its milliseconds, here .123 from the instant passed.
  EXPECT_EQ(contenu["exporte_le"], "2025-12-13T08:00:00.123Z");
  EXPECT_EQ(contenu["structure"]["nomOrganisme"], "Lumière SARL");
  // Accounts and the journal are left out of the content.
  EXPECT_FALSE(contenu.contains("comptes"));
  EXPECT_FALSE(contenu.contains("journal"));

  // Changes made after the export in table_1, table_2 and the structure must all be undone by the
  // restore.
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "apres"}}, "u").ok());
  ASSERT_TRUE(magasin().supprimerFiches("table_2", {table("table_2")[0]["id"].get<std::string>()}, "u").ok());
  ASSERT_TRUE(magasin().ecrireValeur(TableCles::parametres, "structure", {{"nomOrganisme", "Autre"}}).ok());
  const auto entreesAvant = magasin().verifierJournal().valeur().total;
  auto bilan = restaurer(magasin(), "patron", texte.valeur(), kPhrase);
  ASSERT_TRUE(bilan.ok()) << bilan.message();
  EXPECT_EQ(bilan.valeur().tables, 5);
  EXPECT_EQ(bilan.valeur().fiches, 17);  // 15 examples, one record, one training record
  EXPECT_EQ((Json{table("table_1"), table("table_2"), table("table_5")}), avant);
  // The stored structure comes back with defaults laid under the exported value.
  EXPECT_EQ(structureStockee(), parametres::avecDefauts({{"nomOrganisme", "Lumière SARL"}}));
  // The single account is kept; the journal gains one entry and stays intact.
  EXPECT_EQ(magasin().listerEnregistrements(TableSimple::comptes).valeur().size(), 1u);
  EXPECT_EQ(magasin().verifierJournal().valeur().total, entreesAvant + 1);
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

TEST_F(SauvegardeTest, DeuxExportsNePartagentNiSelNiIvNiDonnees) {
  remplir();
  // Same phrase, store and instant: only a fresh salt and iv, and so a different ciphertext, can
  // make the two files differ.
  const Json a = Json::parse(exporter(magasin(), kPhrase, 1, kIterationsTest).valeur());
  const Json b = Json::parse(exporter(magasin(), kPhrase, 1, kIterationsTest).valeur());
  EXPECT_EQ(a["iterations"], kIterationsTest);
  EXPECT_NE(a["sel"], b["sel"]);
  EXPECT_NE(a["iv"], b["iv"]);
  EXPECT_NE(a["donnees"], b["donnees"]);
}

TEST_F(SauvegardeTest, FichierInvalideOuMauvaisePhraseNeChangentRien) {
  remplir();
  const std::string bon = exporter(magasin(), kPhrase, 1, kIterationsTest).valeur();
  // Parses the good file, applies one change and re-dumps it with two spaces.
  const auto modifie = [&](const std::function<void(Json&)>& changer) {
    Json fichier = Json::parse(bon);
    changer(fichier);
    return fichier.dump(2);
  };
  struct Cas {
    const char* nom;
    std::string texte;
    std::string phrase = kPhrase;
  };
  // Byte edits add 1 modulo 256 so the value stays a valid byte and only authentication fails; the
  // last byte of donnees is treated as part of the tag. Every case (a broken envelope, a wrong
  // phrase or bad decrypted content) gets the same kFichierInvalide message.
  const std::vector<Cas> cas = {
      {"mauvaise phrase", bon, "phrase du patron "},
      {"un octet de l'étiquette changé",
       modifie([](Json& f) { f["donnees"].back() = (f["donnees"].back().get<int>() + 1) % 256; })},
      {"un octet chiffré changé",
       modifie([](Json& f) { f["donnees"][0] = (f["donnees"][0].get<int>() + 1) % 256; })},
      {"données tronquées", modifie([](Json& f) { f["donnees"].erase(f["donnees"].size() - 1); })},
      {"données plus courtes qu'une étiquette", modifie([](Json& f) {
         // Fewer bytes than the tag alone.
         f["donnees"] = Json::array({1, 2, 3});
       })},
      {"iterations 2 000 000 000", modifie([](Json& f) { f["iterations"] = 2'000'000'000; })},
      {"iterations 10 000 001", modifie([](Json& f) { f["iterations"] = 10'000'001; })},
      {"iterations négatif", modifie([](Json& f) { f["iterations"] = -1; })},
      {"iterations en texte", modifie([](Json& f) { f["iterations"] = "1000"; })},
      {"iterations booléen", modifie([](Json& f) { f["iterations"] = true; })},
      {"sel en texte", modifie([](Json& f) { f["sel"] = "000102030405060708090a0b0c0d0e0f"; })},
      {"liste dans les données", modifie([](Json& f) { f["donnees"][3] = Json::array({1}); })},
      {"sel de 15 octets", modifie([](Json& f) { f["sel"].erase(0); })},
      {"iv de 13 octets", modifie([](Json& f) { f["iv"].push_back(0); })},
      {"octet hors de 0–255", modifie([](Json& f) { f["sel"][0] = 256; })},
      {"octet non entier", modifie([](Json& f) { f["iv"][0] = 1.5; })},
      {"sel absent", modifie([](Json& f) { f.erase("sel"); })},
      {"texte coupé", bon.substr(0, bon.size() / 2)},
      {"octets après le JSON, derrière un NUL", bon + '\0' + " n'importe quoi"},
      {"octets après le JSON, mis en forme autrement", modifie([](Json&) {}) + '\0' + "{}"},
      {"contenu déchiffré suivi d'un NUL", fichierAutour(R"({"table_1":[]})" + std::string(1, '\0') + "x")},
      {"pas du JSON", "vln-sauvegarde"},
      {"pas un objet", "[1, 2, 3]"},
      {"contenu déchiffré non objet", fichierAutour("[1,2,3]")},
      {"contenu déchiffré illisible", fichierAutour("{\"table_1\":")},
      {"fiche sans identifiant", fichierAutour(R"({"table_1":[],"table_2":[{"code":"sans id"}]})")},
      {"fiche non objet", fichierAutour(R"({"table_1":[7]})")},
      {"texte après le document", bon + "\n{}"},
  };
  // Each case is restored from memory and from disk; both must fail with the one message and leave
  // etat() unchanged.
  const std::string avant = etat();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const auto& bilan : restaurerDesDeuxFacons(c.texte, c.phrase)) {
      ASSERT_FALSE(bilan.ok());
      EXPECT_EQ(bilan.message(), kFichierInvalide);
      EXPECT_EQ(etat(), avant);
    }
  }
  // A missing file gets the same message as a bad one.
  EXPECT_EQ(restaurerFichier(magasin(), "patron", dossier_.chemin() / "absent.json", kPhrase).message(),
            kFichierInvalide);
}

// Read from disk, another program's layout included, a file restores exactly as its text does.
TEST_F(SauvegardeTest, UnFichierSurDisqueSeRestaureCommeSonTexte) {
  remplir();
  const std::string ours = exporter(magasin(), kPhrase, 1, kIterationsTest).valeur();
  // A compact one-line dump of the same envelope stands for another program's layout.
  const std::string compact = Json::parse(ours).dump();
  const auto restaure = [&] {
    Json tables = Json::array();
    for (int n = 1; n <= 5; ++n) tables.push_back(table("table_" + std::to_string(n)));
    return Json{tables, structureStockee().value_or(nullptr)};
  };
  // The first restore sets the expected result; each later one starts from a store changed again.
  ASSERT_TRUE(restaurer(magasin(), "patron", ours, kPhrase).ok());
  const Json attendu = restaure();
  for (const std::string& texte : {ours, compact}) {
    ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "apres"}}, "u").ok());
    ASSERT_TRUE(magasin().ecrireValeur(TableCles::parametres, "structure", {{"nomOrganisme", "Autre"}}).ok());
    const auto chemin = dossier_.chemin() / "recue.tavrix.json";
    std::ofstream(chemin, std::ios::binary) << texte;
    auto bilan = restaurerFichier(magasin(), "patron", chemin, kPhrase);
    ASSERT_TRUE(bilan.ok()) << bilan.message();
    EXPECT_EQ(bilan.valeur().fiches, 17);
    EXPECT_TRUE(restaure() == attendu);
  }
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

TEST_F(SauvegardeTest, UnePanneEnCoursDeRestaurationLaisseLeMagasinCommeIlEtait) {
  remplir();
  const std::string fichier = exporter(magasin(), kPhrase, 1, kIterationsTest).valeur();
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"id", "apres"}}, "u").ok());
  const std::string avant = etat();
  const std::string lignesAvant = lignesBrutes();
  // table_1 and table_2 are already replaced when table_3 refuses its first record.
  sqlBrut("CREATE TRIGGER panne BEFORE INSERT ON table_3 BEGIN SELECT RAISE(ABORT, 'panne'); END;");
  auto bilan = restaurer(magasin(), "patron", fichier, kPhrase);
  // The trigger is dropped before any assertion, so the schema that lignesBrutes reads matches the
  // one from before again.
  sqlBrut("DROP TRIGGER panne");
  ASSERT_FALSE(bilan.ok());
  EXPECT_EQ(bilan.message(), kFichierInvalide);
  // Both the store's view and the raw rows, revision included, are as before: the whole restore
  // was undone.
  EXPECT_EQ(etat(), avant);
  EXPECT_EQ(lignesBrutes(), lignesAvant);
  EXPECT_TRUE(magasin().verifierJournal().valeur().intact);
}

TEST(PhraseSauvegarde, SixCaracteresAuMoinsCommeLesCompteLaPage) {
  // The count is in UTF-16 units: é and € are one each, so six é pass and five € fail.
  const std::vector<std::pair<std::string, bool>> cas = {
      {"", false},      {"12345", false}, {"123456", true}, {"ééééé", false},
      {"éééééé", true}, {"€€€€€", false}, {"😀😀😀", true},  // three pairs of UTF-16 units
      {"😀😀", false},
  };
  for (const auto& [phrase, attendu] : cas) EXPECT_EQ(phraseAcceptable(phrase), attendu) << phrase;
}

TEST_F(SauvegardeTest, UnePhraseTropCourteEstRefuseeDansLesDeuxSens) {
  remplir();
  // 12345é is exactly six units, the shortest length accepted.
  const std::string fichier = exporter(magasin(), "12345é", 1, kIterationsTest).valeur();
  const std::string avant = etat();
  EXPECT_EQ(exporter(magasin(), "12345", 1, kIterationsTest).message(), kPhraseTropCourte);
  // The restore refuses with the length message too, not kFichierInvalide, and neither refusal
  // touches the store.
  EXPECT_EQ(restaurer(magasin(), "patron", fichier, "12345").message(), kPhraseTropCourte);
  EXPECT_EQ(etat(), avant);
}

TEST(NomFichierSauvegarde, CodeProduitEnMinusculesEtInstantEnMillisecondes) {
  // The name joins a fixed prefix, the instant in milliseconds as given and a fixed suffix.
  EXPECT_EQ(nomFichierSauvegarde(1'765'612'800'123), "vln-sauvegarde-1765612800123.tavrix.json");
}

}  // namespace
}  // namespace velorin::tests
