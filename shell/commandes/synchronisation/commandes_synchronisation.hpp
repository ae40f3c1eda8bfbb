#pragma once

#include "core/store/magasin.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Synchronisation packages and the resolution of conflicts found by them or by a save.
void enregistrerCommandesSynchronisation(Registre& registre, Magasin& magasin);

}  // namespace velorin::shell
