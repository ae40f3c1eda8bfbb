/*
 * Holds the country table parsed from embedded text, and looks rows up by code with fallbacks.
 */
#include "core/parametres/pays.hpp"

#include <nlohmann/json.hpp>

#include "core/catalogue/textes_embarques.hpp"
#include "core/parametres/structure.hpp"

namespace velorin::parametres {

const std::vector<Pays>& tousLesPays() {
  // Parsed once, on the first call. A row missing one of the five keys, or holding a non-string
  // value, makes the parse throw.
  static const std::vector<Pays> pays = [] {
    std::vector<Pays> lus;
    for (const nlohmann::json& ligne : nlohmann::json::parse(paysTexte()))
      lus.push_back({ligne.at("code"), ligne.at("nom"), ligne.at("indicatif"), ligne.at("devise"),
                     ligne.at("deviseAffichee")});
    return lus;
  }();
  return pays;
}

const Pays& paysDuCode(std::string_view code) {
  for (const Pays& pays : tousLesPays())
    if (pays.code == code) return pays;
  // An unknown code falls back to the default settings' country, and failing that to the first
  // row.
  for (const Pays& pays : tousLesPays())
    if (pays.code == codePaysParDefaut()) return pays;
  return tousLesPays().front();
}

std::string mentionsDuPays(const Pays& pays) {
  return pays.nom + "\nDevise : " + pays.deviseAffichee + " (" + pays.devise + ")";
}

}  // namespace velorin::parametres
