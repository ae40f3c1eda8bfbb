/*
 * Builds the store's view of the application catalogue: one entry per module with its table,
 * columns and examples, plus two callbacks that look each module up again by its id.
 */
#include "core/store/catalogue_magasin.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/champs/formules.hpp"
#include "core/champs/types_valeurs.hpp"

namespace velorin {

CatalogueMagasin catalogueMagasin() {
  CatalogueMagasin catalogue;
  for (const Module& module : modules())
    catalogue.modules.push_back({module.id, module.table, module.colonnes, nlohmann::json(module.exemples)});
  catalogue.evaluerCalcules = [](const ModuleMagasin& module, const nlohmann::json& valeurs) {
    const Module* definition = moduleParId(module.id);
    // A module id the catalogue does not know keeps its values unchanged and, below, is never
    // refused.
    return definition ? appliquerCalcules(*definition, valeurs) : valeurs;
  };
  catalogue.refusDeType = [](const ModuleMagasin& module, const nlohmann::json& valeurs) {
    const Module* definition = moduleParId(module.id);
    return definition ? velorin::refusDeType(*definition, valeurs) : std::nullopt;
  };
  return catalogue;
}

}  // namespace velorin
