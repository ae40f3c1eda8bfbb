#pragma once

#include "core/collab/collaboration_wifi.hpp"
#include "core/store/magasin.hpp"
#include "server/wifi/serveur_wifi.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// The team screen's Wi-Fi sharing: start, stop, status, device revocation; and the data
// revision the host page watches to show collaborators' changes.
void enregistrerCommandesWifi(Registre& registre, server::ServeurWifi& serveur,
                              collab::CollaborationWifi& collaboration, Magasin& magasin);

}  // namespace velorin::shell
