#include "core/store/catalogue_magasin.hpp"

namespace velorin {

// Stand-in until the shared catalogue accessor is merged: tables and list columns only, no examples.
CatalogueMagasin catalogueMagasin() {
  CatalogueMagasin catalogue;
  catalogue.modules = {
      {"module1", "chantiers_devis", {"numero_chantier", "date_debut", "nom_client", "type_batiment"}},
      {"module2", "baremes_elec", {"code_tarif", "designation", "categorie", "cout_revient"}},
      {"module3", "stocks_electrique", {"code_article", "designation", "categorie", "stock_actuel"}},
      {"module4", "clients_chantiers", {"code_contact", "nom_complet", "categorie_contact", "telephone"}},
      {"module5", "caisse_elec", {"numero_piece", "date_operation", "type_operation", "libelle_operation"}},
  };
  catalogue.evaluerCalcules = [](const ModuleMagasin&, const nlohmann::json& valeurs) { return valeurs; };
  return catalogue;
}

}  // namespace velorin
