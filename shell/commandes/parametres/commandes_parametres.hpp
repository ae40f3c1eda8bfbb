#pragma once

#include "core/store/magasin.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// The organisation settings `structure`, read by every unlocked account, saved by the owner.
void enregistrerCommandesParametres(Registre& registre, Magasin& magasin);

}  // namespace velorin::shell
