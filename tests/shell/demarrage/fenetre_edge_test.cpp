/*
 * Checks how browser arguments are quoted for a Windows command line and how the app-window
 * command line is built from them. On Windows, the system's own CommandLineToArgvW parser then
 * reads a quoted line back, and each argument must come back unchanged.
 */
#include "shell/demarrage/fenetre_edge.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on
#endif

#include <string>
#include <vector>

#include "core/common/chemin_utf8.hpp"

namespace velorin::shell {
namespace {

struct CasArgument {
  const char* argument;
  const char* attendu;
};

TEST(FenetreEdge, ArgumentCiteSeulementAuBesoin) {
  const CasArgument cas[] = {
      {"--no-first-run", "--no-first-run"},
      {"", "\"\""},
      {"C:\\données Hélène\\vue-web", "\"C:\\données Hélène\\vue-web\""},
      {"C:\\Œuvre\\", "C:\\Œuvre\\"},
      {"C:\\un dossier\\", "\"C:\\un dossier\\\\\""},
      {"dit \"oui\"", "\"dit \\\"oui\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
  };
  for (const auto& [argument, attendu] : cas) EXPECT_EQ(argumentWindows(argument), attendu) << argument;
}

TEST(FenetreEdge, LigneDeCommandeAppAvecProfilSousLesDonnees) {
  // The whole --user-data-dir= option is quoted as one argument because its path has a space; the
  // URL and the fixed window-size flags stay bare.
  EXPECT_EQ(ligneCommandeEdge("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
                              "http://127.0.0.1:4180/?jeton=ab12", "C:\\données Hélène\\vue-web"),
            "\"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" "
            "--app=http://127.0.0.1:4180/?jeton=ab12 \"--user-data-dir=C:\\données Hélène\\vue-web\" "
            "--window-size=1200,800 --no-first-run --no-default-browser-check");
}

#ifdef _WIN32
std::wstring large(const std::string& texte) { return cheminUtf8(texte).wstring(); }

// The system's own parser is the judge of the quoting: every argument comes back whole.
TEST(FenetreEdge, WindowsRelitChaqueArgumentTelQuel) {
  const std::vector<std::string> arguments = {
      "C:\\Program Files\\msedge.exe", "", "C:\\un dossier\\", "dit \"oui\"", "a\\\"b", "Ωmega Hélène",
      "\\\\serveur\\partage"};
  std::string ligne;
  // Joins the quoted arguments with single spaces, with no space before the first one.
  for (const auto& argument : arguments) ligne += (ligne.empty() ? "" : " ") + argumentWindows(argument);
  int nombre = 0;
  LPWSTR* relus = CommandLineToArgvW(large(ligne).c_str(), &nombre);
  ASSERT_NE(relus, nullptr);
  ASSERT_EQ(nombre, static_cast<int>(arguments.size()));
  for (int i = 0; i < nombre; ++i) EXPECT_EQ(std::wstring(relus[i]), large(arguments[i])) << arguments[i];
  // The array CommandLineToArgvW returns must be freed with LocalFree.
  LocalFree(relus);
}
#endif

}  // namespace
}  // namespace velorin::shell
