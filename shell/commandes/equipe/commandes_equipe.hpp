#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Invitations of the team screen and the QR images that carry their links.
void enregistrerCommandesEquipe(Registre& registre, securite::PosteHote& poste);

}  // namespace velorin::shell
