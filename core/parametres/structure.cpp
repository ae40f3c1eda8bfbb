/*
 * Builds settings objects from an embedded default file. The file is parsed once and completed
 * with its country's currency and mentions. It is then overlaid either by a stored object or by
 * the first-launch form.
 */
#include "core/parametres/structure.hpp"

#include <string>

#include "core/catalogue/textes_embarques.hpp"
#include "core/champs/espaces.hpp"
#include "core/parametres/pays.hpp"

namespace velorin::parametres {
namespace {

// The file as written, without what its country adds.
const nlohmann::json& defautsDuFichier() {
  static const nlohmann::json defauts = nlohmann::json::parse(structureDefautTexte());
  return defauts;
}

std::string ouDefaut(std::string_view saisi, const char* cle) {
  const std::string_view nettoye = rogner(saisi);
  // Returns the trimmed input, or the file's value for cle when trimming leaves nothing; at()
  // throws if the file lacks that key.
  return nettoye.empty() ? defautsDuFichier().at(cle).get<std::string>() : std::string(nettoye);
}

void avecPays(nlohmann::json& structure, const Pays& pays) {
  structure["paysCode"] = pays.code;
  // The displayed currency, not the currency code, goes under "devise".
  structure["devise"] = pays.deviseAffichee;
  structure["mentionsDroite"] = mentionsDuPays(pays);
}

}  // namespace

std::string_view codePaysParDefaut() {
  return defautsDuFichier().at("paysCode").get_ref<const std::string&>();
}

nlohmann::json structureParDefaut() {
  nlohmann::json structure = defautsDuFichier();
  avecPays(structure, paysDuCode(codePaysParDefaut()));
  return structure;
}

nlohmann::json avecDefauts(const nlohmann::json& stocke) {
  nlohmann::json structure = structureParDefaut();
  if (stocke.is_object())
    for (const auto& [cle, valeur] : stocke.items()) structure[cle] = valeur;
  return structure;
}

nlohmann::json structureInitiale(const Identite& identite) {
  nlohmann::json structure = structureParDefaut();
  structure["nomOrganisme"] = ouDefaut(identite.nomOrganisme, "nomOrganisme");
  // Set after the defaults so that the form's country overwrites the default country's currency
  // and mentions. An unknown or empty code keeps the default country.
  avecPays(structure, paysDuCode(rogner(identite.paysCode)));
  structure["villeSignature"] = ouDefaut(identite.villeSignature, "villeSignature");
  // Has no default: an empty signer name stays empty.
  structure["signataireNom"] = std::string(rogner(identite.signataireNom));
  structure["signataireFonction"] = ouDefaut(identite.signataireFonction, "signataireFonction");
  return structure;
}

}  // namespace velorin::parametres
