#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velorin::parametres {

// One row of catalogue/pays.json, the table the page shows too.
struct Pays {
  std::string code;
  std::string nom;
  std::string indicatif;
  std::string devise;
  std::string deviseAffichee;
};

// In display order.
const std::vector<Pays>& tousLesPays();
// An unknown code gives the row of the default settings' country.
const Pays& paysDuCode(std::string_view code);
// "<nom>", line feed, "Devise : <deviseAffichee> (<devise>)": the header mentions of documents.
std::string mentionsDuPays(const Pays& pays);

}  // namespace velorin::parametres
