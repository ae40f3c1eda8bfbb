/*
 * Reads the store's invitations as one JSON array and writes back only what an edited list
 * changes, through an open Ecriture. ecrireInvitations first maps each stored code to its status.
 * It then adds entries whose code is unknown and rewrites statuses that differ.
 */
#include "core/collab/invitations_wifi.hpp"

#include <map>
#include <string>

#include "core/common/texte_de.hpp"
#include "core/store/magasin.hpp"

namespace velorin::collab {

Resultat<nlohmann::json> lireInvitations(Ecriture& ecriture) {
  auto stockees = ecriture.listerInvitations();
  if (!stockees) return stockees.echec();
  return nlohmann::json(std::move(stockees).valeur());
}

Resultat<Rien> ecrireInvitations(Ecriture& ecriture, const nlohmann::json& liste) {
  auto stockees = ecriture.listerInvitations();
  if (!stockees) return stockees.echec();
  // emplace keeps the first status seen for a code, so duplicates of a code in the store do not
  // overwrite it.
  std::map<std::string, std::string> statutParCode;
  for (const auto& invitation : stockees.valeur())
    statutParCode.emplace(texteDe(invitation, "code"), texteDe(invitation, "statut"));
  // Walks from the end so the oldest entries are added first. A later entry whose code was just
  // added is compared, not added again.
  for (auto invitation = liste.rbegin(); invitation != liste.rend(); ++invitation) {
    // Entries that are not objects are skipped without error.
    if (!invitation->is_object()) continue;
    const std::string code = texteDe(*invitation, "code");
    const auto connue = statutParCode.find(code);
    if (connue == statutParCode.end()) {
      // The first failed write is returned and the walk stops there.
      if (auto ajout = ecriture.ajouterInvitation(*invitation); !ajout) return ajout;
      statutParCode.emplace(code, texteDe(*invitation, "statut"));
    } else if (const std::string statut = texteDe(*invitation, "statut"); statut != connue->second) {
      if (auto change = ecriture.changerStatutInvitations(code, statut); !change) return change.echec();
      connue->second = statut;
    }
  }
  return Rien{};
}

}  // namespace velorin::collab
