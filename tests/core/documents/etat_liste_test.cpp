/*
 * Checks how the core builds a list‑statement request. requeteEtat composes it from records and
 * settings, lireDemandeEtat validates a statement demand, and requeteEtatDepuisMagasin reads the
 * demanded records from a Magasin before composing. The first test runs shared JSON vectors. The
 * second saves real records into a store opened in a temporary folder with an adjustable clock.
 */
#include "core/documents/etat_liste.hpp"

#include <gtest/gtest.h>

#include "core/store/magasin.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/horloge_reglable.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::documents {
namespace {

using nlohmann::json;

// The statement the core composes from the records is the one the page composes: the same
// cases run in frontend/src/documents/requete.test.ts.
TEST(EtatListe, VecteursPartagesAvecLaPage) {
  const json vecteurs = tests::vecteurs("documents/etats_liste.json");
  for (const json& c : vecteurs["cas"]) {
    // Every module a vector names must exist.
    const Module* module = moduleParId(c["module"].get<std::string>());
    ASSERT_TRUE(module);
    std::vector<json> fiches(c["fiches"].begin(), c["fiches"].end());
    EXPECT_EQ(requeteEtat(*module, fiches, c["titre"], c["alignement"], c["structure"], c["orientation"],
                          c["dateDocument"]),
              c["attendu"])
        << c["nom"];
  }
}

// Records read from the store in the order the page lists them, the settings with them; an id the
// store no longer holds refuses the statement rather than print another one.
TEST(EtatListe, FichesLuesDansLeMagasinDansLOrdreDemande) {
  tests::DossierTemporaire dossier;
  auto ouvert = Magasin::ouvrir(dossier.chemin(), std::make_shared<tests::HorlogeReglable>());
  ASSERT_TRUE(ouvert) << ouvert.message();
  Magasin& magasin = *ouvert.valeur();
  std::vector<std::string> ids;
  for (int i = 1; i <= 3; ++i) {
    auto fiche = magasin.enregistrerFiche(
        "caisse_elec", {{"numero_piece", "P-" + std::to_string(i)}, {"montant_entree", 1000 * i}}, "Patron");
    ASSERT_TRUE(fiche) << fiche.message();
    // Each new record's id goes to the front, so the demand lists them newest first: P-3, P-2,
    // P-1.
    ids.insert(ids.begin(), fiche.valeur()["id"].get<std::string>());
  }
  const auto demande = lireDemandeEtat({{"module", "module5"},
                                        {"ids", ids},
                                        {"titre", "État — Caisse"},
                                        {"orientation", "portrait"},
                                        {"dateDocument", "13/12/2026"},
                                        {"alignement", {{"densiteGlobale", "compact"}}}});
  ASSERT_TRUE(demande) << demande.message();
  const auto requete = requeteEtatDepuisMagasin(magasin, demande.valeur());
  ASSERT_TRUE(requete) << requete.message();
  // The rows follow the order of ids, not the order in which the records were saved.
  EXPECT_EQ(requete.valeur()["lignes"][0][0], "P-3");
  EXPECT_EQ(requete.valeur()["lignes"][2][0], "P-1");
  // The totals row sums montant_entree 1000 + 2000 + 3000 into "6 000 FCFA", with a space between
  // thousands.
  EXPECT_EQ(requete.valeur()["ligneTotaux"][5], "6 000 FCFA");
  // The compact density given in alignement reaches the request as densiteTableau.
  EXPECT_EQ(requete.valeur()["densiteTableau"], "compact");
  EXPECT_EQ(requete.valeur()["structure"]["devise"], "FCFA");

  DemandeEtat perimee = demande.valeur();
  perimee.ids.push_back("disparue");
  EXPECT_EQ(requeteEtatDepuisMagasin(magasin, perimee).message(),
            "Une fiche de cet état n'existe plus : actualisez la liste puis recommencez.");
  // Each required member in turn is replaced by a number, and the message must name that member.
  for (const char* membre : {"module", "ids", "titre", "orientation"}) {
    json mauvaise = {{"module", "module5"},
                     {"ids", ids},
                     {"titre", "T"},
                     {"orientation", "portrait"},
                     {"dateDocument", "13/12/2026"}};
    mauvaise[membre] = 7;
    EXPECT_EQ(lireDemandeEtat(mauvaise).message(), std::string("Demande d'état mal formée : le membre « ") +
                                                       membre + " » manque ou est invalide.");
  }
}

}  // namespace
}  // namespace velorin::documents
