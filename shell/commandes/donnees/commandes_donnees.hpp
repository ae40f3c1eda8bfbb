#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Module records, examples and the audit journal, each acting as the unlocked account and
// within the rights of its role.
void enregistrerCommandesDonnees(Registre& registre, securite::PosteHote& poste);

}  // namespace velorin::shell
