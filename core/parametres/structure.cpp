#include "core/parametres/structure.hpp"

#include <string>

#include "core/champs/espaces.hpp"
#include "core/parametres/pays.hpp"

namespace velorin::parametres {
namespace {

std::string ouDefaut(std::string_view saisi, std::string_view defaut) {
  const std::string_view nettoye = rogner(saisi);
  return std::string(nettoye.empty() ? defaut : nettoye);
}

}  // namespace

nlohmann::json structureParDefaut() {
  const Pays& pays = paysDuCode(kCodePaysParDefaut);
  return {{"nomOrganisme", "Mon Entreprise"},
          {"niveaux", nlohmann::json::array()},
          {"paysCode", pays.code},
          {"devise", pays.deviseAffichee},
          {"mentionsDroite", mentionsDuPays(pays)},
          {"villeSignature", "Brazzaville"},
          {"signataireTitre", ""},
          {"signataireNom", ""},
          {"signataireFonction", "Le Responsable"},
          {"afficherLogo", false},
          {"apposerSignature", false},
          {"apposerCachet", false}};
}

nlohmann::json avecDefauts(const nlohmann::json& stocke) {
  nlohmann::json structure = structureParDefaut();
  if (stocke.is_object())
    for (const auto& [cle, valeur] : stocke.items()) structure[cle] = valeur;
  return structure;
}

nlohmann::json structureInitiale(const Identite& identite) {
  const Pays& pays = paysDuCode(rogner(identite.paysCode));
  nlohmann::json structure = structureParDefaut();
  structure["nomOrganisme"] = ouDefaut(identite.nomOrganisme, "Mon Entreprise");
  structure["paysCode"] = pays.code;
  structure["devise"] = pays.deviseAffichee;
  structure["mentionsDroite"] = mentionsDuPays(pays);
  structure["villeSignature"] = ouDefaut(identite.villeSignature, "Brazzaville");
  structure["signataireNom"] = std::string(rogner(identite.signataireNom));
  structure["signataireFonction"] = ouDefaut(identite.signataireFonction, "Le Responsable");
  return structure;
}

}  // namespace velorin::parametres
