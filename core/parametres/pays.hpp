#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace velorin::parametres {

struct Pays {
  std::string_view code;
  std::string_view nom;
  std::string_view indicatif;
  std::string_view devise;
  std::string_view deviseAffichee;
};

inline constexpr std::string_view kCodePaysParDefaut = "CG";

std::span<const Pays> tousLesPays();
// An unknown code gives the République du Congo row.
const Pays& paysDuCode(std::string_view code);
// "<nom>", line feed, "Devise : <deviseAffichee> (<devise>)": the header mentions of documents.
std::string mentionsDuPays(const Pays& pays);
// The whole table for the page, in display order.
nlohmann::json paysEnJson();

}  // namespace velorin::parametres
