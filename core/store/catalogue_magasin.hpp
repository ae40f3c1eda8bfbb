#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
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

// The modules in catalogue order, how a record's computed fields are evaluated (in catalogue
// order, each result visible to the next formula) and which values a field refuses. Examples and
// every saved record are stored with these values, whoever sends the record.
struct CatalogueMagasin {
  std::vector<ModuleMagasin> modules;
  std::function<nlohmann::json(const ModuleMagasin& module, const nlohmann::json& valeurs)> evaluerCalcules;
  // The French refusal of the first value of a wrong JSON type for its field, if any.
  std::function<std::optional<std::string>(const ModuleMagasin& module, const nlohmann::json& valeurs)>
      refusDeType;
};

// The application's own catalogue, as the store sees it.
CatalogueMagasin catalogueMagasin();

}  // namespace velorin
