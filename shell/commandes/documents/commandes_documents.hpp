#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// exporter_pdf and generer_pdf: the page's document requests rendered by the core.
void enregistrerCommandesDocuments(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
