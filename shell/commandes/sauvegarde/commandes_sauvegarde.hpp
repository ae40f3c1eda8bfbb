#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// exporter_sauvegarde and restaurer_sauvegarde: the encrypted backup, for the owner only.
void enregistrerCommandesSauvegarde(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
