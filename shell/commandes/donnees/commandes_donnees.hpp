#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Module records, examples and the audit journal; writes are stamped with the acting account
// and follow the device's training mode.
void enregistrerCommandesDonnees(Registre& registre, securite::PosteHote& poste);

}  // namespace velorin::shell
