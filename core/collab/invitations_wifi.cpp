#include "core/collab/invitations_wifi.hpp"

#include "core/store/magasin.hpp"

namespace velorin::collab {

Resultat<nlohmann::json> lireInvitations(Ecriture& ecriture) {
  auto valeur = ecriture.lireValeur(TableCles::meta, std::string(kCleInvitations));
  if (!valeur) return valeur.echec();
  const auto& stockee = valeur.valeur();
  return stockee && stockee->is_array() ? *stockee : nlohmann::json::array();
}

Resultat<Rien> ecrireInvitations(Ecriture& ecriture, const nlohmann::json& liste) {
  return ecriture.ecrireValeur(TableCles::meta, std::string(kCleInvitations), liste);
}

}  // namespace velorin::collab
