#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "shell/demarrage/environnement.hpp"

namespace velorin::shell {

// The folder under which saved documents land, in this order: USERPROFILE/Documents;
// LOCALAPPDATA; the desktop's documents folder (XDG_DOCUMENTS_DIR, then the user-dirs file
// given as text); HOME/Documents; the working directory. On Windows the platform hands in
// only USERPROFILE and LOCALAPPDATA, so the order there is the historical one.
std::filesystem::path dossierDocuments(const Environnement& env, std::string_view contenuUserDirs);

// The user-dirs file of the desktop: XDG_CONFIG_HOME/user-dirs.dirs, else HOME/.config/…
std::optional<std::filesystem::path> cheminUserDirs(const Environnement& env);

// XDG_DOCUMENTS_DIR as the user-dirs file writes it ("$HOME/Documents" or an absolute path).
std::optional<std::filesystem::path> documentsSelonUserDirs(std::string_view contenu,
                                                            const Environnement& env);

}  // namespace velorin::shell
