#pragma once

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"
#include "core/store/magasin.hpp"

namespace velorin::sauvegarde {

// A backup's plaintext as a restore needs it, read without a tree of its tens of thousands of
// records: each is kept as the text the store will hold.
struct ContenuSauvegarde {
  ContenuSauvegarde() = default;
  // Moved only: the records' texts point into `reecrites`, whose elements a move leaves in place.
  ContenuSauvegarde(ContenuSauvegarde&&) = default;
  ContenuSauvegarde& operator=(ContenuSauvegarde&&) = default;
  ContenuSauvegarde(const ContenuSauvegarde&) = delete;
  ContenuSauvegarde& operator=(const ContenuSauvegarde&) = delete;

  // Each given table whose key holds a list (the last of a repeated key counts), its records in
  // order. Their texts point into the plaintext read, or into `reecrites`.
  std::map<std::string, std::vector<FicheStockee>, std::less<>> tables;
  std::optional<nlohmann::json> structure;  // when it is an object
  // Records not written as the store writes them (another program's key order, spaces, floats,
  // escapes): parsed and written again.
  std::deque<std::string> reecrites;
};

// Reads the plaintext exactly as a JSON parser would, with the nesting cap of lireJson: any text
// it would refuse, a non-object, a record that is no object or has no id is kFichierInvalide.
// `tables`: the module tables to collect. The result points into `clair`, which must outlive it.
Resultat<ContenuSauvegarde> lireContenu(std::string_view clair, const std::vector<std::string>& tables);

}  // namespace velorin::sauvegarde
