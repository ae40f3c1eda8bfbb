#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// The training course: the device's training mode, the learner's quiz results and the
// certificate and diploma PDFs.
void enregistrerCommandesFormation(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
