#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Registers every command the page may call (see the table in enregistrer_commandes.cpp).
// The context must outlive the registry.
void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
