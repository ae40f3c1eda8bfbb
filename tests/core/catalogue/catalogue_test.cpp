/*
 * Tests the module catalogue. It checks the five modules and their tables in order, the product's
 * identity, lookups by id and by table with their fallback, and the structural rules every module
 * definition must keep.
 */
#include "core/catalogue/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velorin {
namespace {

TEST(Catalogue, CinqModulesDansLOrdreDeNavigation) {
  std::vector<std::string> ids, tables;
  for (const Module& m : modules()) {
    ids.push_back(m.id);
    tables.push_back(m.table);
  }
  // The order of modules() is checked, not only which modules are present.
  EXPECT_EQ(ids, (std::vector<std::string>{"module1", "module2", "module3", "module4", "module5"}));
  EXPECT_EQ(tables, (std::vector<std::string>{"chantiers_devis", "baremes_elec", "stocks_electrique",
                                              "clients_chantiers", "caisse_elec"}));
  EXPECT_EQ(produit().nom, "TAVRIX Velorin Pro");
  EXPECT_EQ(produit().identifiantPaquet, "com.tavrix.velorin");
  EXPECT_EQ(produit().codeProduit, "VLN");
  // The version is read through catalogueJson, so this also checks the JSON form of the catalogue.
  EXPECT_EQ(catalogueJson().at("produit").at("version"), "1.0.1");
}

TEST(Catalogue, RechercheParIdParTableEtRepliSurLePremier) {
  ASSERT_NE(moduleParTable("stocks_electrique"), nullptr);
  EXPECT_EQ(moduleParTable("stocks_electrique")->id, "module3");
  EXPECT_EQ(moduleParId("module5")->table, "caisse_elec");
  EXPECT_EQ(moduleParId("module6"), nullptr);
  EXPECT_EQ(moduleParTable("comptes"), nullptr);
  // moduleAffiche never returns null here: an unknown id falls back to the first module.
  EXPECT_EQ(moduleAffiche("inconnu").id, "module1");
  EXPECT_EQ(moduleAffiche("module4").id, "module4");

  const Champ* total = moduleParId("module1")->champ("montant_total");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->type, TypeChamp::calcule);
  EXPECT_EQ(total->libelle, "Total devis / facture");
  EXPECT_EQ(moduleParId("module1")->champ("absent"), nullptr);
}

// The invariants every generic screen relies on, checked for each module.
TEST(Catalogue, InvariantsDesDefinitions) {
  for (const Module& m : modules()) {
    SCOPED_TRACE(m.id);
    // This is an ASSERT because champs.back() below needs a non-empty list.
    ASSERT_FALSE(m.champs.empty());
    EXPECT_EQ(m.champs.back().cle, "observations");
    EXPECT_EQ(m.champs.back().type, TypeChamp::textarea);
    int statuts = 0;
    std::set<std::string> cles;
    for (const Champ& c : m.champs) {
      // insert().second is false for a key already seen, which flags duplicate field keys.
      EXPECT_TRUE(cles.insert(c.cle).second) << c.cle;
      if (c.type == TypeChamp::statut) {
        ++statuts;
        EXPECT_EQ(c.cle, "statut");
      }
      const bool aOptions = c.type == TypeChamp::select || c.type == TypeChamp::statut;
      // Select and status fields must have options, and no other field may have any.
      EXPECT_EQ(aOptions, !c.options.empty()) << c.cle;
      // A computed field must carry a formula, and no other field may.
      EXPECT_EQ(c.type == TypeChamp::calcule, !c.calcule.is_null()) << c.cle;
    }
    // Each module has exactly one status field, and its key is "statut".
    EXPECT_EQ(statuts, 1);
    ASSERT_EQ(m.colonnes.size(), 6u);
    // Every listed column, and the default sort column, must name an existing field.
    for (const std::string& col : m.colonnes) EXPECT_NE(m.champ(col), nullptr) << col;
    EXPECT_NE(m.champ(m.triDefaut.colonne), nullptr);
    EXPECT_TRUE(m.triDefaut.sens == "asc" || m.triDefaut.sens == "desc");
    ASSERT_EQ(m.documents.size(), 1u);
    EXPECT_EQ(m.documents[0].format, "A4");
    EXPECT_TRUE(m.documents[0].signable);
    EXPECT_TRUE(m.parametres.is_array() && m.parametres.empty());
    for (const Indicateur& i : m.indicateurs) {
      if (i.formule.sorte == FormuleIndicateur::Sorte::somme) {
        EXPECT_NE(m.champ(i.formule.champ), nullptr);
      }
      if (i.formule.sorte == FormuleIndicateur::Sorte::statut) {
        const auto& options = m.champ("statut")->options;
        // A status indicator must name one of the status field's options.
        EXPECT_NE(std::find(options.begin(), options.end(), i.formule.statut), options.end());
      }
    }
    // Example rows hold exactly the non-computed fields.
    ASSERT_EQ(m.exemples.size(), 3u);
    for (const auto& exemple : m.exemples) {
      std::size_t attendus = 0;
      for (const Champ& c : m.champs) {
        const bool saisi = c.type != TypeChamp::calcule;
        // The bool adds 0 or 1, counting the fields that are entered rather than computed.
        attendus += saisi;
        EXPECT_EQ(exemple.contains(c.cle), saisi) << c.cle;
      }
      // The size check catches extra keys, which the per-field loop cannot see.
      EXPECT_EQ(exemple.size(), attendus);
    }
  }
  EXPECT_EQ(moduleParId("module4")->indicateurs.size(), 2u);
  EXPECT_EQ(moduleParId("module1")->indicateurs.size(), 4u);
}

TEST(Catalogue, ValeursAutomatiques) {
  const Module& m1 = *moduleParId("module1");
  ASSERT_TRUE(m1.champ("numero_chantier")->valeurAuto);
  EXPECT_EQ(m1.champ("numero_chantier")->valeurAuto->sorte, ValeurAuto::Sorte::code);
  EXPECT_EQ(m1.champ("numero_chantier")->valeurAuto->prefixe, "CHA");
  EXPECT_EQ(m1.champ("date_fin_prevue")->valeurAuto->sorte, ValeurAuto::Sorte::dateDuJour);
  EXPECT_FALSE(m1.champ("nom_client")->valeurAuto);
  const std::pair<const char*, const char*> codes[] = {{"module2", "code_tarif"},
                                                       {"module3", "code_article"},
                                                       {"module4", "code_contact"},
                                                       {"module5", "numero_piece"}};
  const char* prefixes[] = {"BAR", "ART", "CLI", "CAI"};
  // The four modules' code fields and their expected prefixes are paired by index.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(moduleParId(codes[i].first)->champ(codes[i].second)->valeurAuto->prefixe, prefixes[i]);
  }
}

}  // namespace
}  // namespace velorin
