/*
 * Checks the organisation settings. avecDefauts fills each missing key of a stored object from
 * structureParDefaut, and it replaces a non-object wholly. structureInitiale builds first-run
 * settings from the setup fields: it trims them and derives currency and mentions from the
 * country. The embedded country table falls back to the default country on unknown codes.
 */
#include "core/parametres/structure.hpp"

#include <gtest/gtest.h>

#include "core/parametres/pays.hpp"

namespace velorin::parametres {
namespace {

TEST(Structure, DefautsSousLObjetStockeCleParCle) {
  const auto structure =
      avecDefauts({{"nomOrganisme", "Élec Pro"}, {"logoDataUrl", "data:image/png;base64,AA"}});
  EXPECT_EQ(structure["nomOrganisme"], "Élec Pro");
  EXPECT_EQ(structure["logoDataUrl"], "data:image/png;base64,AA");
  EXPECT_EQ(structure["devise"], "FCFA");
  EXPECT_EQ(structure["paysCode"], "CG");
  EXPECT_EQ(structure["mentionsDroite"], "République du Congo\nDevise : FCFA (XAF)");
  EXPECT_EQ(structure["signataireFonction"], "Le Responsable");
  EXPECT_EQ(structure["niveaux"], nlohmann::json::array());
  EXPECT_EQ(structure["afficherLogo"], false);
  EXPECT_FALSE(structure.contains("signatureDataUrl"));
  // null and a plain string are not objects, so the whole default structure comes back.
  EXPECT_EQ(avecDefauts(nullptr), structureParDefaut());
  EXPECT_EQ(avecDefauts("texte"), structureParDefaut());
}

TEST(Structure, PremierLancementDepuisLaPremiereEtape) {
  // The fields, in order, are organisation name, country code, signature city, signatory name and
  // signatory function. A blank name or city takes its default, while an empty signatory name
  // stays empty.
  const auto structure = structureInitiale({"  ", "CG", "", "", "Le Directeur"});
  EXPECT_EQ(structure["nomOrganisme"], "Mon Entreprise");
  EXPECT_EQ(structure["villeSignature"], "Brazzaville");
  EXPECT_EQ(structure["signataireFonction"], "Le Directeur");
  EXPECT_EQ(structure["signataireNom"], "");
  EXPECT_EQ(structure["signataireTitre"], "");
}

TEST(Structure, PaysChoisiReecritDeviseEtMentions) {
  struct Cas {
    const char* code;
    const char* paysCode;
    const char* devise;
    const char* mentions;
  };
  // An unknown code such as FR falls back to the default country, and a padded code is trimmed
  // before the lookup.
  for (const Cas& cas : {
           Cas{"CD", "CD", "CDF", "République démocratique du Congo\nDevise : CDF (CDF)"},
           Cas{"SN", "SN", "FCFA", "Sénégal\nDevise : FCFA (XOF)"},
           Cas{" GA ", "GA", "FCFA", "Gabon\nDevise : FCFA (XAF)"},
           Cas{"FR", "CG", "FCFA", "République du Congo\nDevise : FCFA (XAF)"},
       }) {
    // Every text field is padded with spaces to show trimming, and the empty function falls back
    // to the default one.
    const auto structure = structureInitiale({" Élec ", cas.code, " Pointe-Noire ", " A. B. ", ""});
    EXPECT_EQ(structure["paysCode"], cas.paysCode) << cas.code;
    EXPECT_EQ(structure["devise"], cas.devise) << cas.code;
    EXPECT_EQ(structure["mentionsDroite"], cas.mentions) << cas.code;
    EXPECT_EQ(structure["nomOrganisme"], "Élec");
    EXPECT_EQ(structure["villeSignature"], "Pointe-Noire");
    EXPECT_EQ(structure["signataireNom"], "A. B.");
    EXPECT_EQ(structure["signataireFonction"], "Le Responsable");
  }
}

TEST(Pays, TableEmbarqueeCompleteEtRepliSurLePaysParDefaut) {
  const auto& pays = tousLesPays();
  // Thirteen countries; the first and last entries are pinned, so a change in the table's order
  // shows here.
  ASSERT_EQ(pays.size(), 13u);
  EXPECT_EQ(pays.front().code, "CM");
  const Pays& rdc = pays.back();
  EXPECT_EQ(std::vector<std::string>({rdc.code, rdc.nom, rdc.indicatif, rdc.devise, rdc.deviseAffichee}),
            std::vector<std::string>({"CD", "République démocratique du Congo", "+243", "CDF", "CDF"}));
  EXPECT_EQ(paysDuCode("CI").nom, "Côte d'Ivoire");
  EXPECT_EQ(paysDuCode("CI").indicatif, "+225");
  // An empty code and an unknown one both resolve to the default country.
  EXPECT_EQ(paysDuCode("").code, "CG");
  EXPECT_EQ(paysDuCode("XX").code, "CG");
}

}  // namespace
}  // namespace velorin::parametres
