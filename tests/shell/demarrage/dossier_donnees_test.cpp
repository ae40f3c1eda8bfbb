/*
 * Checks the order in which the default data folder is chosen. LOCALAPPDATA comes first, then
 * XDG_DATA_HOME, then HOME's .local/share, then the current directory, each followed by the same
 * two fixed subfolders.
 */
#include "shell/demarrage/dossier_donnees.hpp"

#include <gtest/gtest.h>

namespace velorin::shell {
namespace {

TEST(DossierDonnees, LocalAppDataPuisXdgPuisHome) {
  EXPECT_EQ(dossierDonneesParDefaut({{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}),
            std::filesystem::path("/l/TAVRIX/com.tavrix.velorin"));
  EXPECT_EQ(dossierDonneesParDefaut({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}),
            std::filesystem::path("/x/TAVRIX/com.tavrix.velorin"));
  // An empty XDG_DATA_HOME counts as unset, so HOME is used.
  EXPECT_EQ(dossierDonneesParDefaut({{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}),
            std::filesystem::path("/h/.local/share/TAVRIX/com.tavrix.velorin"));
  EXPECT_EQ(dossierDonneesParDefaut({}), std::filesystem::current_path() / "TAVRIX" / "com.tavrix.velorin");
}

}  // namespace
}  // namespace velorin::shell
