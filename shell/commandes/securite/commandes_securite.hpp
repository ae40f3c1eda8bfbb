#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// First launch, lock and unlock, the lock screen's list and the team's accounts.
void enregistrerCommandesSecurite(Registre& registre, securite::PosteHote& poste);

}  // namespace velorin::shell
