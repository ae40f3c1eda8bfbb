#pragma once

#include <filesystem>

#include "shell/demarrage/environnement.hpp"

namespace velorin::shell {

// Where the store and wifi_state.json live when --donnees is not given:
// LOCALAPPDATA, else XDG_DATA_HOME, else HOME/.local/share, each followed by
// TAVRIX/com.tavrix.velorin; the working directory when none of them is set.
std::filesystem::path dossierDonneesParDefaut(const Environnement& env);

}  // namespace velorin::shell
