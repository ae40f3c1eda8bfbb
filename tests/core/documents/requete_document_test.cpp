/*
 * Checks lireRequete, which turns a JSON request into a RequeteDocument or fails with a French
 * sentence naming the faulty member. One test reads the shared vector file. The others start from
 * minimale, the smallest accepted request, and add, nullify, replace or remove members to cover
 * defaults, tolerated unknown values and each rejection.
 */
#include "core/documents/requete_document.hpp"

#include <gtest/gtest.h>

#include "tests/support/vecteurs.hpp"

namespace velorin::documents {
namespace {

using nlohmann::json;

// The page composes its requests after this file: every member it may send is read.
TEST(RequeteDocument, LitLaRequeteDeListeDesVecteurs) {
  const Resultat<RequeteDocument> lu = lireRequete(tests::vecteurs("documents/requete_liste.json"));
  ASSERT_TRUE(lu) << lu.message();
  const RequeteDocument& r = lu.valeur();
  EXPECT_EQ(r.titre, "État — Devis chantiers, factures installations et encaissements");
  EXPECT_EQ(r.reference, "");
  EXPECT_EQ(r.structure.nomOrganisme, "Élec Bâtiment Services");
  EXPECT_EQ(r.structure.niveaux, (std::vector<std::string>{"Département installations", ""}));
  EXPECT_EQ(r.structure.signataireFonction, "Le Gérant");
  EXPECT_EQ(r.entetes.size(), 9u);
  ASSERT_EQ(r.lignes.size(), 3u);
  // Empty cells are kept as empty strings rather than dropped, so row 1 still has its seventh
  // cell.
  EXPECT_EQ(r.lignes[1][6], "");
  ASSERT_TRUE(r.ligneTotaux);
  EXPECT_EQ((*r.ligneTotaux)[0], "TOTAL (3)");
  EXPECT_EQ(r.alignements[5], AlignementH::droite);
  ASSERT_EQ(r.alignementsCellules.size(), 1u);
  // alignementsCellules holds one row of per-cell settings; its third cell sets both v and pad.
  EXPECT_EQ(r.alignementsCellules[0][2].v, AlignementV::haut);
  EXPECT_EQ(r.alignementsCellules[0][2].pad, Densite::confort);
  EXPECT_EQ(r.largeursColonnes.size(), 9u);
  EXPECT_TRUE(r.signable);
  EXPECT_EQ(r.orientation, Orientation::paysage);
}

// Holds only the seven members the error test shows are each required, with two headers and one
// matching row. Optional members are left out so each test controls them.
json minimale() {
  return {{"titre", "Fiche"},
          {"dateDocument", "13/12/2026"},
          {"structure", json::object()},
          {"entetes", {"A", "B"}},
          {"lignes", json::array({json::array({"1", "2"})})},
          {"alignements", json::array()},
          {"signable", false}};
}

TEST(RequeteDocument, LesMembresFacultatifsAbsentsOuNulsPrennentLeurDefaut) {
  json avecNuls = minimale();
  for (const char* nom : {"reference", "ligneTotaux", "alignementsEntetes", "alignementsCellules",
                          "densiteTableau", "largeursColonnes", "orientation"}) {
    // Setting a member to JSON null must behave exactly as leaving it out.
    avecNuls[nom] = nullptr;
  }
  for (const json& j : {minimale(), avecNuls}) {
    const Resultat<RequeteDocument> lu = lireRequete(j);
    ASSERT_TRUE(lu) << lu.message();
    EXPECT_EQ(lu.valeur().orientation, Orientation::portrait);
    EXPECT_EQ(lu.valeur().densiteTableau, Densite::normal);
    EXPECT_FALSE(lu.valeur().ligneTotaux);
    EXPECT_TRUE(lu.valeur().largeursColonnes.empty());
  }
}

TEST(RequeteDocument, UneDensiteInconnueVautNormaleEtUneCelluleNulleNeRegleRien) {
  json j = minimale();
  j["densiteTableau"] = "serree";
  // A null cell setting leaves every field unset, so h is empty. An unknown pad name falls back to
  // normal instead of failing, unlike an unknown v, which the next test rejects.
  j["alignementsCellules"] = json::array({json::array({nullptr, {{"pad", "large"}}})});
  const Resultat<RequeteDocument> lu = lireRequete(j);
  ASSERT_TRUE(lu) << lu.message();
  EXPECT_EQ(lu.valeur().densiteTableau, Densite::normal);
  EXPECT_FALSE(lu.valeur().alignementsCellules[0][0].h);
  EXPECT_EQ(lu.valeur().alignementsCellules[0][1].pad, Densite::normal);
}

// Each case breaks one member of a valid request; the sentence names that member.
TEST(RequeteDocument, UnMembreManquantOuMalFormeEstNommeEnFrancais) {
  struct Cas {
    const char* membre;
    json valeur;  // null removes the member
    const char* message;
  };
  // Messages give the member's full path, with dotted names inside structure and indices inside
  // lists, e.g. « lignes[0][1] » for the second cell of the first row. Value names are the English
  // ones, so « droite » and « paysage » are refused.
  const Cas cas[] = {
      {"titre", nullptr, "Requête de document incomplète : le membre « titre » manque."},
      {"dateDocument", nullptr, "Requête de document incomplète : le membre « dateDocument » manque."},
      {"structure", nullptr, "Requête de document incomplète : le membre « structure » manque."},
      {"entetes", nullptr, "Requête de document incomplète : le membre « entetes » manque."},
      {"lignes", nullptr, "Requête de document incomplète : le membre « lignes » manque."},
      {"alignements", nullptr, "Requête de document incomplète : le membre « alignements » manque."},
      {"signable", nullptr, "Requête de document incomplète : le membre « signable » manque."},
      {"titre", 12, "Requête de document mal formée : le membre « titre » doit être un texte."},
      {"structure", "Mon Entreprise",
       "Requête de document mal formée : le membre « structure » doit être un objet."},
      {"structure",
       {{"afficherLogo", "oui"}},
       "Requête de document mal formée : le membre « structure.afficherLogo » doit être un booléen."},
      {"structure",
       {{"niveaux", {"ok", 3}}},
       "Requête de document mal formée : le membre « structure.niveaux[1] » doit être un texte."},
      {"entetes", json::array(),
       "Requête de document mal formée : le membre « entetes » doit contenir au moins un en-tête."},
      {"lignes", {"1", "2"}, "Requête de document mal formée : le membre « lignes[0] » doit être une liste."},
      {"lignes", json::array({json::array({"1", "2"}), json::array({"1"})}),
       "Requête de document mal formée : le membre « lignes[1] » doit avoir 2 cellules, une par en-tête, et "
       "en a 1."},
      {"lignes", json::array({json::array({"1", true})}),
       "Requête de document mal formée : le membre « lignes[0][1] » doit être un texte."},
      {"ligneTotaux",
       {"TOTAL (2)"},
       "Requête de document mal formée : le membre « ligneTotaux » doit avoir 2 cellules, une par en-tête, "
       "et en a 1."},
      {"alignements",
       {"left", "droite"},
       "Requête de document mal formée : le membre « alignements[1] » doit valoir « left », « center » ou « "
       "right »."},
      {"alignementsCellules", json::array({json::array({{{"v", "haut"}}})}),
       "Requête de document mal formée : le membre « alignementsCellules[0][0].v » doit valoir « top », « "
       "middle » ou « bottom »."},
      {"alignementsEntetes",
       {"left"},
       "Requête de document mal formée : le membre « alignementsEntetes[0] » doit être un objet {h, v, "
       "pad}."},
      {"largeursColonnes",
       {50, -1},
       "Requête de document mal formée : le membre « largeursColonnes[1] » doit être un nombre positif."},
      {"signable", "true", "Requête de document mal formée : le membre « signable » doit être un booléen."},
      {"orientation", "paysage",
       "Requête de document mal formée : le membre « orientation » doit valoir « portrait » ou « landscape "
       "»."},
  };
  for (const Cas& c : cas) {
    json j = minimale();
    // A null valeur erases the member and any other value replaces it, so one table covers both
    // missing and malformed members.
    if (c.valeur.is_null()) {
      j.erase(c.membre);
    } else {
      j[c.membre] = c.valeur;
    }
    const Resultat<RequeteDocument> lu = lireRequete(j);
    ASSERT_FALSE(lu) << c.membre;
    EXPECT_EQ(lu.message(), c.message) << c.membre;
  }
  // A top-level array gets its own message, which names no member.
  EXPECT_EQ(lireRequete(json::array()).message(),
            "Requête de document mal formée : un objet JSON est attendu.");
}

}  // namespace
}  // namespace velorin::documents
