/*
 * Tests TableEnColonnes, which turns record texts into a column layout: a row count, the sorted
 * union of keys, and one column per key holding either inline values or indices into a dictionary,
 * with null where a record lacks the key. fichesDepuisColonnes rebuilds records from that layout
 * so they can be compared with parsing each text directly. The membresObjet splitter is checked on
 * texts it must refuse, and the store's column-form read must give the same records as its
 * whole-text read.
 */
#include "core/store/table_en_colonnes.hpp"

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

// The records as the page rebuilds them from the columns: a null cell is a key the record lacks.
Json fichesDepuisColonnes(const Json& table) {
  Json fiches = Json::array();
  for (std::size_t r = 0; r < table["nombre"].get<std::size_t>(); ++r) {
    Json fiche = Json::object();
    for (std::size_t c = 0; c < table["cles"].size(); ++c) {
      const Json& colonne = table["colonnes"][c];
      // A null cell, whether inline or an index, means that the record lacks this key, so it is
      // skipped rather than stored as a null value.
      const Json& cellule = colonne.contains("valeurs") ? colonne["valeurs"][r] : colonne["indices"][r];
      if (cellule.is_null()) continue;
      fiche[table["cles"][c].get<std::string>()] =
          colonne.contains("valeurs") ? cellule : colonne["dictionnaire"][cellule.get<std::size_t>()];
    }
    fiches.push_back(fiche);
  }
  return fiches;
}

Json enColonnes(const std::vector<std::string>& textes) {
  TableEnColonnes table;
  for (const auto& texte : textes) table.ajouter(texte);
  return Json::parse(table.json());
}

TEST(TableEnColonnes, RendLesMemesFichesQueLeurTexte) {
  const std::vector<std::string> textes = {
      R"({"code":"é\"x\\u00e9\n","id":"a","montant":-12.5e3,"statut":"Validé","vrai":true})",
      R"({"id":"b","statut":"Validé","vide":""})",                                // keys missing
      R"( { "id" : "c" , "liste" : [1, {"x": "]"}], "statut" : "À pointer" } )",  // nested, spaced
      R"({"id":"d","statut":"Validé","vrai":false,"zero":0})",
      R"({})",
  };
  Json attendues = Json::array();
  for (const auto& texte : textes) attendues.push_back(Json::parse(texte));
  const Json table = enColonnes(textes);
  // The keys are the union of all records' keys, sorted, even though no single record has all of
  // them.
  EXPECT_EQ(table["cles"], Json::parse(R"(["code","id","liste","montant","statut","vide","vrai","zero"])"));
  EXPECT_EQ(fichesDepuisColonnes(table), attendues);
  // Three statuses over five rows: each sent once; unique ids stay inline.
  EXPECT_EQ(table["colonnes"][4]["dictionnaire"], Json::parse(R"(["Validé","À pointer"])"));
  // The dictionary keeps statuses in the order they first appear; the empty fifth record has no
  // status, hence null.
  EXPECT_EQ(table["colonnes"][4]["indices"], Json::parse("[0,0,1,0,null]"));
  EXPECT_TRUE(table["colonnes"][1].contains("valeurs"));
  // An empty input gives zero rows and no keys or columns, not an error.
  EXPECT_EQ(enColonnes({}), Json::parse(R"({"nombre":0,"cles":[],"colonnes":[]})"));
}

TEST(TableEnColonnes, TexteQuiNEstPasUnObjetArreteLaLecture) {
  // A non-object, a bad literal, a trailing comma, an empty text and trailing text after the
  // object each throw ErreurMagasin.
  for (const std::string texte : {"[1]", "{\"a\":tru}", "{\"a\":1,}", "", "{\"a\":1} x"}) {
    TableEnColonnes table;
    EXPECT_THROW(table.ajouter(texte), ErreurMagasin) << texte;
  }
}

// Each text the cutter refuses on its own is read through the JSON parser instead (or refused by
// it): a value the cutter lets through verbatim must be valid JSON.
TEST(MembresObjet, RefuseCeQuiNEstPasDuJsonPlat) {
  std::vector<std::pair<std::string_view, std::string_view>> membres;
  for (std::string_view texte :
       {R"({"a":01})", R"({"a":1.})", R"({"a":-})", R"({"a":"\q"})", R"({"a":"\u12g4"})", "{\"a\":\"\x01\"}",
        R"({"a":"x)", R"({"a" 1})", R"({"a":{"b":1}})", R"({"a":[]})", R"({a:1})", R"({"a":1)"}) {
    // With the flag false, nested object and array values are refused as well as malformed
    // numbers, escapes, control characters and unterminated text.
    EXPECT_FALSE(membresObjet(texte, false, membres)) << texte;
  }
  ASSERT_TRUE(membresObjet(R"({"a":[1,"]"],"b":-0.5E+2})", true, membres));
  ASSERT_EQ(membres.size(), 2u);
  // The "]" inside the string does not end the array, so the value is kept verbatim up to its real
  // closing bracket.
  EXPECT_EQ(membres[0].second, R"([1,"]"])");
  EXPECT_EQ(membres[1].second, "-0.5E+2");
}

using LectureEnColonnes = MagasinTest;

TEST_F(LectureEnColonnes, MemesFichesQueLaLectureEntiere) {
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"code", "A"}, {"quantite", 2}, {"prix", 5}}, "u").ok());
  ASSERT_TRUE(magasin().enregistrerFiche("table_1", {{"code", "B"}, {"note", "é"}}, "u", true).ok());
  const Json entieres = Json::parse(magasin().lireTableJson("table_1").valeur());
  const Json colonnes = Json::parse(magasin().lireTableJson("table_1", FormeTable::colonnes).valeur());
  EXPECT_EQ(fichesDepuisColonnes(colonnes), entieres);
  // The column form is refused for comptes, whereas it works for the catalogue table table_1.
  EXPECT_FALSE(magasin().lireTableJson("comptes", FormeTable::colonnes).ok());
}

}  // namespace
}  // namespace velorin::tests
