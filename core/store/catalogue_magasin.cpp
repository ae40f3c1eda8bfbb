#include "core/store/catalogue_magasin.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/champs/formules.hpp"

namespace velorin {

CatalogueMagasin catalogueMagasin() {
  CatalogueMagasin catalogue;
  for (const Module& module : modules())
    catalogue.modules.push_back({module.id, module.table, module.colonnes, nlohmann::json(module.exemples)});
  catalogue.evaluerCalcules = [](const ModuleMagasin& module, const nlohmann::json& valeurs) {
    const Module* definition = moduleParId(module.id);
    return definition ? appliquerCalcules(*definition, valeurs) : valeurs;
  };
  return catalogue;
}

}  // namespace velorin
