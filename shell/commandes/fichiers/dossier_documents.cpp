/*
 * Finds the folder where documents are saved. The inputs are environment variables and the text of
 * the desktop's user-dirs file. cheminUserDirs says where that file lives, and the caller reads it
 * and passes its contents to dossierDocuments. That function tries variables in a fixed order and
 * only parses the file when none of the first three is set.
 */
#include "shell/commandes/fichiers/dossier_documents.hpp"

#include <string>

#include "core/common/chemin_utf8.hpp"

namespace velorin::shell {

std::optional<std::filesystem::path> cheminUserDirs(const Environnement& env) {
  if (auto config = variable(env, "XDG_CONFIG_HOME")) return cheminUtf8(*config) / "user-dirs.dirs";
  if (auto home = variable(env, "HOME")) return cheminUtf8(*home) / ".config" / "user-dirs.dirs";
  return std::nullopt;
}

std::optional<std::filesystem::path> documentsSelonUserDirs(std::string_view contenu,
                                                            const Environnement& env) {
  // The key includes the opening quote, so only a line starting exactly with it matches; indented
  // or commented lines are skipped.
  constexpr std::string_view cle = "XDG_DOCUMENTS_DIR=\"";
  std::size_t debutLigne = 0;
  while (debutLigne < contenu.size()) {
    std::size_t finLigne = contenu.find('\n', debutLigne);
    if (finLigne == std::string_view::npos) finLigne = contenu.size();
    std::string_view ligne = contenu.substr(debutLigne, finLigne - debutLigne);
    // For a last line without a newline, finLigne equals the size, so this moves past the end and
    // the loop stops.
    debutLigne = finLigne + 1;
    if (!ligne.starts_with(cle)) continue;
    ligne.remove_prefix(cle.size());
    const auto guillemet = ligne.find('"');
    // The first matching line decides; an unclosed quote gives nullopt rather than trying later
    // lines.
    if (guillemet == std::string_view::npos) return std::nullopt;
    std::string valeur(ligne.substr(0, guillemet));
    if (valeur.starts_with("$HOME")) {
      const auto home = variable(env, "HOME");
      if (!home) return std::nullopt;
      // With HOME=/home/a, "$HOME/Documents" loses its five-character prefix and becomes
      // "/home/a/Documents".
      valeur = *home + valeur.substr(5);
    }
    // Empty or relative values are refused, so the result is always absolute.
    if (valeur.empty() || valeur.front() != '/') return std::nullopt;
    return cheminUtf8(valeur);
  }
  return std::nullopt;
}

std::filesystem::path dossierDocuments(const Environnement& env, std::string_view contenuUserDirs) {
  if (auto profil = variable(env, "USERPROFILE")) return cheminUtf8(*profil) / "Documents";
  if (auto local = variable(env, "LOCALAPPDATA")) return cheminUtf8(*local);
  if (auto xdg = variable(env, "XDG_DOCUMENTS_DIR")) return cheminUtf8(*xdg);
  if (auto selonFichier = documentsSelonUserDirs(contenuUserDirs, env)) return *selonFichier;
  if (auto home = variable(env, "HOME")) return cheminUtf8(*home) / "Documents";
  return std::filesystem::current_path();
}

}  // namespace velorin::shell
