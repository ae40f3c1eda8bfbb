#include "core/champs/types_valeurs.hpp"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(RefusDeType, ChaqueSorteDeChampNAccepteQueSesTypes) {
  const Module& chantiers = *moduleParId("module1");
  const std::string nombre = " : un nombre est attendu.";
  const std::string texte = " : un texte est attendu.";
  struct Cas {
    nlohmann::json valeurs;
    std::optional<std::string> refus;
  };
  const Cas cas[] = {
      {{{"quantite", {{"x", 1}}}}, "Valeur refusée pour le champ « Nb tranches / lots »" + nombre},
      {{{"prix_unitaire", nlohmann::json::array()}},
       "Valeur refusée pour le champ « Montant forfait / lot »" + nombre},
      {{{"montant_verse", true}}, "Valeur refusée pour le champ « Avance encaissée »" + nombre},
      {{{"nom_client", 12}}, "Valeur refusée pour le champ « Client / Propriétaire »" + texte},
      {{{"date_debut", {{"jour", 1}}}}, "Valeur refusée pour le champ « Date début chantier »" + texte},
      {{{"type_batiment", false}}, "Valeur refusée pour le champ « Type bâtiment »" + texte},
      // The first wrong field in form order is the one named.
      {{{"mode_paiement", 1}, {"nom_client", 2}},
       "Valeur refusée pour le champ « Client / Propriétaire »" + texte},
      // A form input gives numbers as text; null clears; computed and unknown keys are not looked at.
      {{{"quantite", "3"},
        {"prix_unitaire", 12.5},
        {"nom_client", nullptr},
        {"montant_total", {{"x", 1}}},
        {"est_exemple", false},
        {"autre", nlohmann::json::array()}},
       std::nullopt},
  };
  for (const auto& [valeurs, refus] : cas) EXPECT_EQ(refusDeType(chantiers, valeurs), refus) << valeurs;
}

}  // namespace
}  // namespace velorin
