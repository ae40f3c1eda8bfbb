/*
 * Checks the two commands that keep the page's local storage in a file of the data folder.
 * lire_stockage_page returns the last saved object, and enregistrer_stockage_page replaces it
 * whole. The resolver refuses every right, which shows both commands answer before unlock. Invalid
 * input leaves the previous copy in place, and a damaged file reads back as an empty object.
 */
#include "shell/commandes/page/commandes_page.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/dossier_temporaire.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using namespace std::string_literals;

// The two commands as the page calls them, with nobody unlocked: the registry's resolver refuses
// every right, so only commands of the lock screens answer.
class CommandesPage : public testing::Test {
 protected:
  CommandesPage() {
    contexte_.dossierDonnees = dossier_.chemin();
    enregistrerCommandesPage(registre_, contexte_);
  }

  // Reads the stored copy and expects success. A missing or damaged file reads as {}.
  json lire() {
    const auto lu = registre_.executer("lire_stockage_page", json::object());
    EXPECT_EQ(lu.etat, ResultatCommande::Etat::Reussi) << lu.erreur;
    return lu.valeur.json();
  }

  tests::DossierTemporaire dossier_;
  ContexteCommandes contexte_;
  Registre registre_{[](securite::Droit) {
    return Resultat<securite::Acteur>::echec(
        "Session verrouillée : déverrouillez l'application avec votre code PIN.");
  }};
};

TEST_F(CommandesPage, LaCopieRevientTelleQuelleEtRemplaceLaPrecedente) {
  EXPECT_EQ(lire(), json::object());
  const json premiere = {{"tavrix-theme", "sombre"},
                         {"tavrix-draft-chantiers_devis-op", "{\"nom\":\"Mme Ngoma\"}"}};
  ASSERT_EQ(registre_.executer("enregistrer_stockage_page", {{"valeurs", premiere}}).etat,
            ResultatCommande::Etat::Reussi);
  EXPECT_EQ(lire(), premiere);
  // Saving replaces rather than merges: the draft key from the first copy disappears.
  const json seconde = {{"tavrix-theme", "clair"}};
  ASSERT_EQ(registre_.executer("enregistrer_stockage_page", {{"valeurs", seconde}}).etat,
            ResultatCommande::Etat::Reussi);
  EXPECT_EQ(lire(), seconde);
}

TEST_F(CommandesPage, UneCopieRefuseeLaisseLaPrecedente) {
  const json gardee = {{"tavrix-theme", "sombre"}};
  ASSERT_EQ(registre_.executer("enregistrer_stockage_page", {{"valeurs", gardee}}).etat,
            ResultatCommande::Etat::Reussi);
  // The refused saves are missing values, an array, a key outside the allowed prefix, a non-string
  // value, and one value over the 3 MiB cap.
  const struct {
    json arguments;
    std::string erreur;
  } cas[] = {
      {json::object(), "Argument manquant ou invalide : valeurs."},
      {{{"valeurs", json::array({"tavrix-theme"})}}, "Argument manquant ou invalide : valeurs."},
      {{{"valeurs", {{"autre-cle", "x"}}}}, "Argument manquant ou invalide : valeurs."},
      {{{"valeurs", {{"tavrix-theme", 1}}}}, "Argument manquant ou invalide : valeurs."},
      {{{"valeurs", {{"tavrix-brouillon", std::string(3 * 1024 * 1024, 'a')}}}},
       "Préférences de la page trop volumineuses : 3 Mio au plus."},
  };
  for (const auto& [arguments, erreur] : cas) {
    const auto refus = registre_.executer("enregistrer_stockage_page", arguments);
    // Only the first 80 characters are printed, so the 3 MiB case does not flood the output.
    EXPECT_EQ(refus.etat, ResultatCommande::Etat::Echoue) << arguments.dump().substr(0, 80);
    EXPECT_EQ(refus.erreur, erreur);
  }
  EXPECT_EQ(lire(), gardee);
}

TEST_F(CommandesPage, UneCopieAbimeeSurLeDisqueSeLitVide) {
  // Truncated JSON, a top-level array, and valid JSON followed by a NUL byte and junk all read
  // back as an empty object. The s suffix keeps the embedded NUL inside the string.
  for (const std::string contenu : {"{\"tavrix-theme\":"s, "[1]"s, "{\"tavrix-theme\":\"sombre\"}\0x"s}) {
    std::ofstream(dossier_.chemin() / "stockage-page.json", std::ios::binary | std::ios::trunc) << contenu;
    EXPECT_EQ(lire(), json::object()) << contenu;
  }
}

}  // namespace
}  // namespace velorin::shell
