/*
 * Checks how dossierDocuments picks the documents folder from an environment map and the text of a
 * user-dirs file, and how cheminUserDirs finds that file. Each parameterised case feeds one
 * environment and one file text, then compares the resulting path, so together the cases pin the
 * order of precedence.
 */
#include "shell/commandes/fichiers/dossier_documents.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace velorin::shell {
namespace {

// A user-dirs file with a comment line, a desktop entry, and a documents entry relative to $HOME
// that contains a space. Cases that reach it expect $HOME replaced by the HOME value, so HOME "/h"
// gives "/h/Mes documents".
constexpr const char* USER_DIRS =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
    "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n";

struct CasDossier {
  const char* nom;
  Environnement env;
  const char* userDirs;
  std::filesystem::path attendu;
  // Lets gtest print a failing case by its name rather than as a byte dump of the struct.
  friend void PrintTo(const CasDossier& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class DossierDocuments : public testing::TestWithParam<CasDossier> {};

TEST_P(DossierDocuments, SuitLOrdreDesVariables) {
  EXPECT_EQ(dossierDocuments(GetParam().env, GetParam().userDirs), GetParam().attendu);
}

// USERPROFILE wins over every other variable and gets "Documents" appended. LOCALAPPDATA and
// XDG_DOCUMENTS_DIR are taken as they are. An empty variable counts as absent, and a relative or
// missing documents entry in the file falls back to HOME plus "Documents". The closing lambda
// names each test after nom, so names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Ordre, DossierDocuments,
    testing::Values(
        CasDossier{
            "profilDAbord",
            {{"USERPROFILE", "/p"}, {"LOCALAPPDATA", "/l"}, {"XDG_DOCUMENTS_DIR", "/x"}, {"HOME", "/h"}},
            USER_DIRS,
            "/p/Documents"},
        CasDossier{"puisLocalAppData", {{"LOCALAPPDATA", "/l"}, {"HOME", "/h"}}, USER_DIRS, "/l"},
        CasDossier{"variableVideCommeAbsente", {{"USERPROFILE", ""}, {"LOCALAPPDATA", "/l"}}, "", "/l"},
        CasDossier{"puisVariableXdg", {{"XDG_DOCUMENTS_DIR", "/x"}, {"HOME", "/h"}}, USER_DIRS, "/x"},
        CasDossier{"puisFichierUserDirs", {{"HOME", "/h"}}, USER_DIRS, "/h/Mes documents"},
        CasDossier{"userDirsAbsolu", {{"HOME", "/h"}}, "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
        CasDossier{"userDirsRelatifIgnore", {{"HOME", "/h"}}, "XDG_DOCUMENTS_DIR=\"docs\"\n", "/h/Documents"},
        CasDossier{
            "userDirsSansDocuments", {{"HOME", "/h"}}, "XDG_MUSIC_DIR=\"$HOME/Musique\"\n", "/h/Documents"}),
    [](const testing::TestParamInfo<CasDossier>& info) { return std::string(info.param.nom); });

TEST(DossierDocumentsSansVariable, PrendLeDossierDeTravail) {
  // With no variable and no file text, the current working directory is the last fallback.
  EXPECT_EQ(dossierDocuments({}, ""), std::filesystem::current_path());
}

// XDG_CONFIG_HOME is preferred over HOME/.config, and with neither variable there is no file to
// read.
TEST(CheminUserDirs, ConfigXdgPuisHome) {
  EXPECT_EQ(cheminUserDirs({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}),
            std::filesystem::path("/c/user-dirs.dirs"));
  EXPECT_EQ(cheminUserDirs({{"HOME", "/h"}}), std::filesystem::path("/h/.config/user-dirs.dirs"));
  EXPECT_EQ(cheminUserDirs({}), std::nullopt);
}

}  // namespace
}  // namespace velorin::shell
