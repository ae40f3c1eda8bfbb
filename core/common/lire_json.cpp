#include "core/common/lire_json.hpp"

namespace velorin {
namespace {

// Thrown from the parser callback: it is the only way to stop the parser at once rather than
// let it read the rest of a document already refused.
struct TropProfond {};

}  // namespace

Resultat<nlohmann::json> lireJson(std::string_view texte) {
  using Json = nlohmann::json;
  const Json::parser_callback_t borne = [](int profondeur, Json::parse_event_t evenement, Json&) {
    const bool ouvre =
        evenement == Json::parse_event_t::object_start || evenement == Json::parse_event_t::array_start;
    // `profondeur` counts the containers around this one.
    if (ouvre && profondeur >= kProfondeurJsonMax) throw TropProfond{};
    return true;
  };
  try {
    Json valeur = Json::parse(texte, borne, false);
    if (valeur.is_discarded()) return Echec{kJsonIllisible};
    return valeur;
  } catch (const TropProfond&) {
    return Echec{kJsonTropProfond};
  }
}

}  // namespace velorin
