#pragma once

#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// version_application: the running version, which also proves the bridge answers.
void enregistrerCommandesApplication(Registre& registre);

}  // namespace velorin::shell
