#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// lire_stockage_page and enregistrer_stockage_page: the host keeps, in the data folder, a copy of
// what the page keeps in its own storage (theme, unsaved entries). A page served on the loopback
// has an origin that hangs on the bridge's port; when another program holds the kept port, the
// page of the new origin starts with empty storage and takes the copy back.
void enregistrerCommandesPage(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
