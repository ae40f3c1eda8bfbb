#pragma once

#include "shell/commandes/contexte_commandes.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// CSV in and out of a module: importer_csv and avancement_import_csv (the file in pieces, then
// its progress), exporter_csv (the records the list shows, read from the store).
void enregistrerCommandesEchanges(Registre& registre, const ContexteCommandes& contexte);

}  // namespace velorin::shell
