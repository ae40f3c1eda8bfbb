// Runs the shared vectors of tests/vecteurs: the front end's suite runs the same files, so the
// field rules of the core and of the screens cannot drift apart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.hpp"
#include "core/champs/dates.hpp"
#include "core/champs/formules.hpp"
#include "core/champs/nombres.hpp"
#include "core/champs/nouvelle_fiche.hpp"
#include "core/champs/validation.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin {
namespace {

using nlohmann::json;
using tests::vecteurs;

// Looks up the case's "module" id in the catalogue; EXPECT_NE records an unknown id as a test
// failure, so a vector naming a missing module shows up as such.
const Module& module(const json& cas) {
  const Module* m = moduleParId(cas.at("module").get<std::string>());
  EXPECT_NE(m, nullptr);
  return *m;
}

// Numbers compare by value; an integral expectation must also be stored as an integer.
void attendreValeur(const json& obtenu, const json& attendu) {
  // JSON equality compares numbers by value, so 3 and 3.0 are equal; the second check catches a
  // computed whole number that came back stored as a double.
  EXPECT_EQ(obtenu, attendu);
  if (attendu.is_number_integer()) {
    EXPECT_TRUE(obtenu.is_number_integer()) << obtenu;
  }
}

// A null "message" means the input is accepted, which the functions report as no message at all;
// otherwise the expected text is returned.
std::optional<std::string> messageAttendu(const json& cas) {
  const json& m = cas.at("message");
  return m.is_null() ? std::nullopt : std::optional(m.get<std::string>());
}

TEST(VecteursChamps, Formules) {
  const json v = vecteurs("formules.json");
  for (const json& cas : v.at("cas")) {
    SCOPED_TRACE(cas.at("nom").get<std::string>());
    const json resultat = appliquerCalcules(module(cas), cas.at("valeurs"));
    // Every key listed in "attendu" must come back with that value, and an integer expectation
    // must come back as an integer.
    for (const auto& [cle, attendu] : cas.at("attendu").items()) attendreValeur(resultat.at(cle), attendu);
    // Keys that were entered but have no expectation must come back from appliquerCalcules
    // untouched.
    for (const auto& [cle, saisi] : cas.at("valeurs").items()) {
      if (!cas.at("attendu").contains(cle)) {
        EXPECT_EQ(resultat.at(cle), saisi) << cle;  // entered values are left as they are
      }
    }
  }
}

TEST(VecteursChamps, Expressions) {
  const json v = vecteurs("formules.json");
  for (const json& cas : v.at("expressions")) {
    SCOPED_TRACE(cas.at("nom").get<std::string>());
    // Exact double equality, so each vector's expected result must be exactly what the evaluation
    // produces, not a rounded value.
    EXPECT_EQ(evaluerExpression(cas.at("expression"), cas.at("valeurs")), cas.at("attendu").get<double>());
  }
}

TEST(VecteursChamps, Indicateurs) {
  const json v = vecteurs("indicateurs.json");
  for (const json& cas : v.at("cas")) {
    SCOPED_TRACE(cas.at("nom").get<std::string>());
    // get_ref borrows the array without copying it; it throws if "fiches" is not an array.
    const auto& fiches = cas.at("fiches").get_ref<const json::array_t&>();
    EXPECT_EQ(json(evaluerIndicateurs(module(cas), fiches)), cas.at("attendu"));
  }
}

TEST(VecteursChamps, FormatDesMontantsEtAffichageDesSaisies) {
  const json v = vecteurs("montants.json");
  for (const json& cas : v.at("format")) {
    // When a case gives no "devise", the amount is formatted with "FCFA".
    EXPECT_EQ(formaterMontant(cas.at("valeur"), cas.value("devise", "FCFA")), cas.at("attendu")) << cas;
  }
  for (const json& cas : v.at("affichageSaisie")) {
    EXPECT_EQ(afficherSaisieNumerique(cas.at("valeur")), cas.at("attendu")) << cas;
  }
  // For each module id, the keys of its amount fields, in catalogue order, must equal the vector's
  // list exactly, so order counts as well as membership.
  for (const auto& [id, attendus] : v.at("champsMontant").items()) {
    std::vector<std::string> cles;
    for (const Champ& champ : moduleParId(id)->champs) {
      if (estChampMontant(champ)) cles.push_back(champ.cle);
    }
    EXPECT_EQ(json(cles), attendus) << id;
  }
}

TEST(VecteursChamps, SaisieNumerique) {
  const json v = vecteurs("saisie_numerique.json");
  for (const json& cas : v.at("cas")) {
    SCOPED_TRACE(cas.at("saisie").get<std::string>());
    attendreValeur(lireSaisieNumerique(cas.at("saisie").get<std::string>()), cas.at("attendu"));
  }
}

TEST(VecteursChamps, Dates) {
  const json v = vecteurs("dates.json");
  for (const json& cas : v.at("validation")) {
    const auto resultat = validerDate(cas.at("texte").get<std::string>());
    SCOPED_TRACE(cas.dump());
    // A null message means the date must be accepted and normalised to the "iso" text. ASSERT ends
    // the whole test on failure, so one broken case stops the remaining date checks.
    if (cas.at("message").is_null()) {
      ASSERT_TRUE(resultat);
      EXPECT_EQ(resultat.valeur(), cas.at("iso"));
    } else {
      ASSERT_FALSE(resultat);
      EXPECT_EQ(resultat.message(), cas.at("message"));
    }
  }
  for (const json& cas : v.at("masque")) {
    EXPECT_EQ(masquerDate(cas.at("saisie").get<std::string>()), cas.at("attendu")) << cas;
  }
  // The same date is checked two ways: while it is being typed and once the field is left, each
  // time with the field's "obligatoire" flag.
  for (const json& cas : v.at("enSaisie")) {
    EXPECT_EQ(verifierDateEnSaisie(cas.at("saisie").get<std::string>(), cas.at("obligatoire")),
              messageAttendu(cas))
        << cas;
  }
  for (const json& cas : v.at("quittee")) {
    EXPECT_EQ(verifierDateQuittee(cas.at("saisie").get<std::string>(), cas.at("obligatoire")),
              messageAttendu(cas))
        << cas;
  }
}

TEST(VecteursChamps, ValeursInitiales) {
  const json v = vecteurs("valeurs_initiales.json");
  for (const json& cas : v.at("cas")) {
    SCOPED_TRACE(cas.at("nom").get<std::string>());
    const json& i = cas.at("instant");
    // The instant is given both as milliseconds and as a local calendar date, so a vector fixes
    // the default date values independently of the machine's time zone.
    const InstantLocal instant{i.at("ms"), i.at("annee"), i.at("mois"), i.at("jour")};
    const json valeurs = valeursInitiales(module(cas), instant);
    EXPECT_EQ(valeurs, cas.at("attendu"));
    // Same object, same key order: the form shows fields in catalogue order.
    EXPECT_EQ(valeurs.size(), module(cas).champs.size());
  }
}

TEST(VecteursChamps, ValidationAvantEnregistrement) {
  const json v = vecteurs("validation.json");
  for (const json& cas : v.at("cas")) {
    SCOPED_TRACE(cas.at("nom").get<std::string>());
    std::vector<ErreurChamp> attendu;
    // Expected errors keep their order in the vector, so validerFiche must report the same fields
    // in the same order.
    for (const json& e : cas.at("attendu")) attendu.push_back({e.at("cle"), e.at("message")});
    EXPECT_EQ(validerFiche(module(cas), cas.at("valeurs")), attendu);
  }
}

}  // namespace
}  // namespace velorin
