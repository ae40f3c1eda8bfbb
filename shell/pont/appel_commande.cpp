/*
 * Turns a command name and JSON argument text into a registry call, and wraps the outcome in the
 * form the host bridge sends. appelerCommande checks the name, parses the arguments and classifies
 * parse failures. executeurHttp then maps each outcome state to a status code and a JSON envelope,
 * built from texteResultat or echec.
 */
#include "shell/pont/appel_commande.hpp"

#include "core/common/lire_json.hpp"

namespace velorin::shell {

namespace {

constexpr const char* ARGUMENTS_ILLISIBLES = "Requête illisible : les arguments doivent être un objet JSON.";
constexpr const char* ARGUMENTS_TROP_PROFONDS =
    "Requête illisible : les arguments dépassent 64 niveaux d'imbrication.";

// A whole table is megabytes: the answer is built with one copy of it, not one per concatenation.
std::string enveloppe(std::string_view debut, const std::string& valeur) {
  // The caller passes the opening text including the key, and the closing brace is added here,
  // e.g. {"ok":true,"resultat": plus [1,2] gives {"ok":true,"resultat":[1,2]}.
  std::string corps;
  corps.reserve(debut.size() + valeur.size() + 1);
  corps.append(debut).append(valeur).push_back('}');
  return corps;
}

std::string echec(const std::string& message) {
  // The message goes through texteJson, so quotes or invalid UTF-8 in it still give valid JSON.
  return R"({"ok":false,"erreur":)" + texteJson(message) + "}";
}

bool seulementEspaces(std::string_view texte) {
  return texte.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

ResultatCommande appelerCommande(const Registre& registre, std::string_view commande,
                                 std::string_view argumentsJson) {
  // An unknown name is handed to the registry with null arguments before any parsing, so its
  // answer does not depend on the body.
  if (!registre.existe(commande)) return registre.executer(commande, nullptr);
  // An empty or blank body counts as an empty object.
  if (seulementEspaces(argumentsJson)) return registre.executer(commande, nlohmann::json::object());
  auto lu = lireJson(argumentsJson);
  // Excess nesting is told apart from other parse errors by comparing the failure message with
  // kJsonTropProfond.
  if (!lu && lu.message() == kJsonTropProfond)
    return {ResultatCommande::Etat::Illisible, nullptr, ARGUMENTS_TROP_PROFONDS};
  // null is accepted alongside an object, while arrays, numbers and strings are refused as
  // unreadable.
  if (!lu || !(lu.valeur().is_object() || lu.valeur().is_null()))
    return {ResultatCommande::Etat::Illisible, nullptr, ARGUMENTS_ILLISIBLES};
  return registre.executer(commande, lu.valeur());
}

std::string texteJson(const nlohmann::json& valeur) {
  // Produces compact output (indent -1). The replace handler substitutes invalid UTF-8 instead of
  // throwing.
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string texteResultat(const ValeurCommande& valeur) {
  // A result already held as text is returned as it is, without being serialized again.
  return valeur.texte() ? *valeur.texte() : texteJson(valeur.json());
}

server::ExecuteurCommande executeurHttp(const Registre& registre) {
  // The lambda keeps a reference to the registry, which must outlive the returned executor.
  return [&registre](std::string_view commande, std::string_view corps) -> server::ReponseCommande {
    const ResultatCommande resultat = appelerCommande(registre, commande, corps);
    switch (resultat.etat) {
      case ResultatCommande::Etat::Reussi:
        return {200, enveloppe(R"({"ok":true,"resultat":)", texteResultat(resultat.valeur))};
      // A refusal is an answer, not a transport fault: a 4xx would make the browser log an
      // error for every wrong PIN or refused save.
      case ResultatCommande::Etat::Echoue:
        return {200, echec(resultat.erreur)};
      case ResultatCommande::Etat::Illisible:
        return {400, echec(resultat.erreur)};
      case ResultatCommande::Etat::Inconnue:
        break;
    }
    // Inconnue breaks out of the switch to reach this 404, as would any state not handled above.
    return {404, echec(resultat.erreur)};
  };
}

}  // namespace velorin::shell
