#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velorin {

// What the store needs to know of one module: where its records live, which list columns are
// indexed, and the example rows it can load.
struct ModuleMagasin {
  std::string id;                                     // "module1" … "module5"
  std::string table;                                  // store table of the module's records
  std::vector<std::string> colonnes;                  // list columns; the first four are indexed
  nlohmann::json exemples = nlohmann::json::array();  // rows: field key -> value
};

// The modules in catalogue order, and how a record's computed fields are evaluated (in catalogue
// order, each result visible to the next formula). Examples are stored with these values.
struct CatalogueMagasin {
  std::vector<ModuleMagasin> modules;
  std::function<nlohmann::json(const ModuleMagasin& module, const nlohmann::json& valeurs)> evaluerCalcules;
};

// The application's own catalogue, as the store sees it.
CatalogueMagasin catalogueMagasin();

}  // namespace velorin
