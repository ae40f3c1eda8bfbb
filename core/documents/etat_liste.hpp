#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.hpp"
#include "core/common/resultat.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::documents {

// A list statement asked for by its records instead of its rows, so a statement of any length
// crosses the bridge as a list of ids: {module, ids (in the order the list shows them), titre,
// orientation, dateDocument, alignement (the module's table alignment memory entry)}.
struct DemandeEtat {
  const Module* module = nullptr;
  std::vector<std::string> ids;
  std::string titre;
  std::string orientation;
  std::string dateDocument;
  nlohmann::json alignement;
};

Resultat<DemandeEtat> lireDemandeEtat(const nlohmann::json& json);

// The document request of a list statement of these records, composed as the page composes it
// (frontend/src/documents/requete.ts, held to the same cases by tests/vecteurs/documents).
nlohmann::json requeteEtat(const Module& module, const std::vector<nlohmann::json>& fiches,
                           const std::string& titre, const nlohmann::json& alignement,
                           const nlohmann::json& structure, const std::string& orientation,
                           const std::string& dateDocument);

// The request of the statement, its records read from the store and the settings with them.
Resultat<nlohmann::json> requeteEtatDepuisMagasin(Magasin& magasin, const DemandeEtat& demande);

}  // namespace velorin::documents
