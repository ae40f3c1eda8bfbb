#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// The organisation settings `structure`, read by every unlocked account, saved by the owner.
void enregistrerCommandesParametres(Registre& registre, securite::PosteHote& poste);

}  // namespace velorin::shell
