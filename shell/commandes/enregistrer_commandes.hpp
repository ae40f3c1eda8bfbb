#pragma once

#include "core/securite/poste_hote.hpp"
#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// The host's commands act as the account unlocked on it, within the rights of its role.
ResoudreActeur acteurDuPoste(securite::PosteHote& poste);

// Registers every command the page may call (see the table in enregistrer_commandes.cpp).
// The context must outlive the registry.
void enregistrerCommandes(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
