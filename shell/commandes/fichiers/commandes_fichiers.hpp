#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// enregistrer_fichier_local and ouvrir_url_externe: what a page cannot do by itself.
void enregistrerCommandesFichiers(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
