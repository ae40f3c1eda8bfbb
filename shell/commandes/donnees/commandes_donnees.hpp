#pragma once

#include "core/store/magasin.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Module records, examples and the audit journal; writes are stamped with the acting account.
void enregistrerCommandesDonnees(Registre& registre, Magasin& magasin);

}  // namespace velorin::shell
